/* The host's socket layer. Libraries create their BSD sockets themselves and hand each one to
 * the host, which owns the channel from then on: reads, writes and read notification go
 * through the channel handle. Read callbacks run from the host's event loop (its message
 * wait), on the host's one thread. */
#ifndef KV_SOCKET_H
#define KV_SOCKET_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Called by the event loop with the channel handle when data (or end of file) is waiting. */
typedef void (*KvSocketReadCallBack)(int channel);

/* KvTimedReadBytes gave up waiting. */
#define KV_SOCK_TIMEOUT (-2)

/* Makes a channel for descriptor fd; the ORB passes (fd, 0, 0, 1). owned 1: closing the
 * channel closes the descriptor. Returns the channel handle (> 0), 0 on failure. */
int KvNoteSocket(int fd, int kind, int flags, int owned);
/* Read notification on and off; 0 on success, -1 for an unknown channel. */
int KvSockReadUp(int channel);
int KvSockNoReadUp(int channel);
int KvSocketSetReadCallBack(int channel, KvSocketReadCallBack fn);
int KvSocketSetCallBackInfo(int channel, void* info);
void* KvSocketGetCallBackInfo(int channel);
/* Reads len bytes, waiting at most timeout_ms milliseconds in all (-1: no limit). Returns the
 * count read, less than len when the peer closed; -1 on an error (errno set);
 * KV_SOCK_TIMEOUT when the time ran out first (what was read is lost). */
int KvTimedReadBytes(int channel, char* buffer, int len, int timeout_ms, int flags);
/* Writes all len bytes; returns len, or -1 on an error (errno set). A peer that takes nothing
 * is waited for as long as the profile setting kvOrbReplyTimeout gives (seconds; errno
 * ETIMEDOUT then), without a limit when it is unset or 0. */
int KvSocketWriter(int channel, const char* buffer, int len);
/* Closes the channel (and its descriptor when owned); 0 on success, -1 when unknown. */
int KvSocketClose(int channel);
/* A port to listen on, in network byte order; 0 lets the system choose a free one. */
int KvChoosePort(void);
/* Makes descriptor fd non-blocking; nonzero on success, 0 on failure. */
int KvIOMakeChannelNonBlocking(int fd);

KV_EXTERN_C_END

#endif
