#include "omni_env.h"

#include <gtest/gtest.h>

namespace peer {
namespace {
CORBA::ORB_ptr g_orb = CORBA::ORB::_nil();

class OmniEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!CORBA::is_nil(g_orb)) {
            g_orb->destroy();
            g_orb = CORBA::ORB::_nil();
        }
    }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new OmniEnvironment);
}  // namespace

CORBA::ORB_ptr orb() {
    if (CORBA::is_nil(g_orb)) {
        int argc = 0;
        g_orb = CORBA::ORB_init(argc, nullptr);
    }
    return g_orb;
}
}  // namespace peer

// omniORB keeps a few blocks of its own until the process ends; they are not ours to free.
// Fontconfig's one leak is the stand-in host's (its text fonts), which this replaces.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libomniORB4\nleak:libomnithread\nleak:libfontconfig.so\n";
}
