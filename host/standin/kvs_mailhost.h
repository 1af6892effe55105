// Test controls of user preferences and interpreter system variables.
#ifndef KVS_MAILHOST_H
#define KVS_MAILHOST_H

#include <string>

namespace kvs {

void setUserPref(const std::string& name, const std::string& value);
void clearUserPref(const std::string& name);
void setSysVar(const std::string& name, const std::string& value);
void clearSysVar(const std::string& name);
// ErrnoErr gives kErrnoBase + errno.
constexpr int kErrnoBase = 20000;

}  // namespace kvs

#endif
