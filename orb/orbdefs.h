// Types and constants shared by every part of the ORB core.
#ifndef ORB_ORBDEFS_H
#define ORB_ORBDEFS_H

#include <cstdint>

// Functions the host binds by name are exported; everything else stays inside the library.
#define ORB_EXPORT extern "C" __attribute__((visibility("default")))

// CORBA's integer kinds keep their wire widths whatever the build's native widths are.
typedef int16_t CORBA_Short;
typedef uint16_t CORBA_UShort;
typedef int32_t CORBA_Long;
typedef uint32_t CORBA_ULong;
typedef uint8_t CORBA_Octet;

// The boolean write_boolean puts on the wire: one octet, 0 or 1.
typedef unsigned char CORBA_BOOL;

// Byte order of a coder or a message: 0 big-endian; any nonzero value is little-endian.
enum IIOP_BYTE_ORDER { IIOP_BIG_ENDIAN = 0, IIOP_LITTLE_ENDIAN = 1 };

// Port used when a reference or a connection names port 0.
constexpr unsigned short KVORB_DEFAULT_PORT = 1717;

// Upper bound on any one message, reference or value read from a peer, so that a length
// word from the network can never make the ORB allocate without limit.
constexpr int KVORB_MAX_MESSAGE = 64 * 1024 * 1024;

#endif
