// The callback server: remote peers call this process's callback objects on one listening
// socket (made with the first callback object, see corba_object.h). corba_request's
// to_builder accepts a connection there and read_and_process_request serves the requests on
// it; the two functions below are the host read callbacks that drive them.
#ifndef ORB_CALLBACK_H
#define ORB_CALLBACK_H

// Largest incoming request the callback server accepts.
constexpr int KVORB_MAX_CALLBACK_MESSAGE = 1024 * 1024;

// Read callbacks of the callback listener and of its accepted connections.
void iiopListener(int channel);
void process_callback(int channel);

#endif
