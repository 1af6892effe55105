// Test controls of the stand-in's socket layer.
#ifndef KVS_SOCKET_H
#define KVS_SOCKET_H

#include <functional>

namespace kvs {

// One round of the host's event loop for sockets: waits at most timeout_ms for any channel
// whose read notification is on and that has a read callback, then calls the callback of
// each one that is readable (or at end of file). Returns the number of callbacks called.
// The host's message wait runs this.
int pollSockets(int timeout_ms);
// Runs pollSockets until done() is true or timeout_ms has passed; returns done().
bool pollSocketsUntil(const std::function<bool()>& done, int timeout_ms);

// Open channels, and whether one has read notification on.
int channelCount();
bool channelReadUp(int channel);
int channelFd(int channel);
// The port KvChoosePort answers (host order; 0: let the system choose).
void setChosenPort(unsigned short port);
// Exceptions that escaped a read callback into the event loop (a library fault).
int callbackEscapes();

}  // namespace kvs

#endif
