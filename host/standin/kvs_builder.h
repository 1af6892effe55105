// Test controls of the stand-in's builder area.
#ifndef KVS_BUILDER_H
#define KVS_BUILDER_H

#include <functional>
#include <string>
#include <vector>

namespace kvs {

// One call of ornCallMethodOnObject as the stand-in saw it.
struct MethodCall {
    int dex;
    int uid;
    std::string op;
    bool hasArgs;
    int order;            // args element 0
    int argOffset;        // args element 1
    std::string message;  // args element 2
};

// Makes (dex, uid) a macro object the builder knows; others answer 0.
void registerMacroObject(int dex, int uid);
const std::vector<MethodCall>& methodCalls();
// The next methods raise a macro error (the call unwinds as the interpreter does).
void setMethodRaises(bool on);
// What the next methods do while they run (a macro method may end callback objects).
void setMethodBody(std::function<void()> body);

}  // namespace kvs

#endif
