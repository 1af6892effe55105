// Test controls of the stand-in clock.
#ifndef KVS_CLOCK_H
#define KVS_CLOCK_H

namespace kvs {
// Fixes the clock at seconds since the epoch (UTC); a negative value lets it follow real time,
// as it does after reset.
void setClock(long seconds);
}  // namespace kvs

#endif
