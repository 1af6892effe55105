// The callback server: remote peers call this process's callback objects on one listening
// socket (made with the first callback object, see corba_object.h). corba_request's
// to_builder accepts a connection there and read_and_process_request serves the requests on
// it; the two functions below are the host read callbacks that drive them. The server sits
// above requests and objects (its state is declared with corba_request, whose members serve
// the calls); it hears of its listener's end through a drop callback (connections.h).
#ifndef ORB_CALLBACK_H
#define ORB_CALLBACK_H

// Largest incoming request the callback server accepts.
constexpr int KVORB_MAX_CALLBACK_MESSAGE = 1024 * 1024;
// A callback object's key: its dex and uid as big-endian longs, then zeros up to this length.
constexpr int KVORB_CALLBACK_KEY_LEN = 15;

// Read callbacks of the callback listener and of its accepted connections.
void iiopListener(int channel);
void process_callback(int channel);

#endif
