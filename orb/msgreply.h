// The GIOP 1.0 Reply header, read from the answers of remote objects.
#ifndef ORB_MSGREPLY_H
#define ORB_MSGREPLY_H

#include "msgbase.h"

enum ReplyStatusType { NO_EXCEPTION = 0, USER_EXCEPTION = 1, SYSTEM_EXCEPTION = 2, LOCATION_FORWARD = 3 };

class msgreply : public virtual msgbase {
public:
    msgreply(char* message, cdr* coder) : msgbase(message, coder) {}

    // Reads the Reply header (service contexts skipped, request id, reply status) from the
    // coder, a reader positioned at 12; returns the number of bytes it took.
    virtual int read_header(cdr* coder);
    CORBA_ULong request_id() const { return req_id; }
    CORBA_ULong reply_status() const { return status; }

protected:
    CORBA_ULong req_id = 0;
    CORBA_ULong status = 0;
};

#endif
