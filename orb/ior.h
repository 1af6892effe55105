// Interoperable object references (CORBA 2.0) with one IIOP profile: where the object lives
// (host and port), which object it is (the object key) and its repository type id.
//
// References come from a stringified "IOR:" text, from the binary form inside a reply, or
// are made for this process's own callback server. A reference can be forwarded: the
// forward target (from a LOCATION_FORWARD reply) takes precedence in every accessor until
// app_terminated().
#ifndef ORB_IOR_H
#define ORB_IOR_H

#include <string>

#include "cdr.h"

enum IOR_MODE { IOR_STRING = 0, IOR_BINARY = 1 };
enum IOR_TYPE { IOR_USHORT = 0, IOR_ULONG = 1 };
// Hex digits of a ushort and a ulong in the stringified form.
extern const int IOR_SIZE[2];

// TAG_INTERNET_IOP, the only profile the ORB connects through.
constexpr CORBA_ULong KVORB_TAG_INTERNET_IOP = 0;

// The fields of one reference; the arrays are owned (new[]) by the struct's ior.
struct IORStruct {
    char major;
    char minor;
    CORBA_ULong profile_id;
    char* host;  // NUL-terminated; null when the reference carries no IIOP profile
    CORBA_UShort port;
    char* type_id;            // NUL-terminated
    CORBA_Octet* object_key;  // not NUL-terminated
    CORBA_ULong object_key_len;
};

class ior {
public:
    // mode IOR_STRING parses an "IOR:" text; other modes leave the reference empty.
    // A malformed text throws a kvorb_exception.
    ior(const char* text, IOR_MODE mode);
    // mode IOR_BINARY reads the binary form at the coder's position and moves behind it.
    ior(cdr* coder, IOR_MODE mode);
    // The callback reference of this process: IIOP 1.0, type "IDL:kv_call_back:1.0", the
    // given host (this machine's address when null), port (1717 for 0) and a copy of the key.
    ior(const void* key, int key_len, CORBA_UShort port, const char* host = nullptr);
    virtual ~ior();
    ior(const ior&) = delete;
    ior& operator=(const ior&) = delete;

    // Each answers for the forward target when there is one, else for the reference itself.
    virtual CORBA_ULong profileId() const { return cur()->profile_id; }
    virtual int major_version() const { return cur()->major; }
    virtual int minor_version() const { return cur()->minor; }
    virtual const char* host() const { return cur()->host; }
    virtual CORBA_UShort port() const { return cur()->port; }
    virtual const CORBA_Octet* objectKey() const { return cur()->object_key; }
    virtual const char* typeId() const { return cur()->type_id; }
    virtual CORBA_ULong objectKeyLen() const { return cur()->object_key_len; }
    bool is_forwarded() const { return forwarded != nullptr; }
    // Byte order of the last parsed string form.
    int order() const { return byte_order; }

    // Reads a new forward target in binary form from the coder (the old one is dropped).
    virtual void forwardedTo(cdr* coder);
    // Drops the forward target: the reference's own fields answer again.
    virtual void app_terminated();
    // Writes the reference (the forward target when forwarded) in binary form.
    virtual void writeIOR(cdr* coder) const;
    // The stringified form "IOR:" + hex of a big-endian encapsulation.
    std::string toString() const;

    // This machine's address as dotted text, or its host name when it does not resolve.
    static std::string getMyIPAddress();

protected:
    void parseIORString(const char* text);
    void parseIORBinary(cdr* coder, IORStruct* into);
    const IORStruct* cur() const { return forwarded ? forwarded : reference; }

    IORStruct* reference;
    IORStruct* forwarded;
    int byte_order;
};

IORStruct* new_ior_struct();
void free_ior_struct(IORStruct* s);

#endif
