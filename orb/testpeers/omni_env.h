// One omniORB ORB for the whole test program: omniORB's coders need its code sets.
#ifndef ORB_OMNI_ENV_H
#define ORB_OMNI_ENV_H

#include <omniORB4/CORBA.h>

namespace peer {
CORBA::ORB_ptr orb();
}

#endif
