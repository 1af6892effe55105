// The numbers liborb hands to the host and to callers as codes: the abort code of the running
// macro, the code of local failures, and the completion status of the system exceptions the
// callback server answers with. Peers and macro programs see these numbers; they never change.
#ifndef ORB_MSGIDS_H
#define ORB_MSGIDS_H

// Every failure that ends the running macro (OrnStrAbort) carries this code.
constexpr int KVORB_ABORT_CODE = 99;

// The code of a kvorb_exception raised by a local failure (connection, protocol, coder); an
// exception reply carries the remote minor code instead.
constexpr unsigned long KVORB_LOCAL_FAILURE = 1;

// CORBA completion status of a system exception reply: the call was not run, or it may have
// been run in part.
constexpr unsigned long KVORB_COMPLETED_NO = 1;
constexpr unsigned long KVORB_COMPLETED_MAYBE = 2;

#endif
