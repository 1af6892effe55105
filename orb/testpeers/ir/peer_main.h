// What the two test peers of this folder do alike around their servants: the ORB started from
// the command line less the peer's own "--timeout SECONDS", SIGTERM ending the peer, and serving
// until the test lets it go.
#ifndef KV_TEST_PEER_MAIN_H
#define KV_TEST_PEER_MAIN_H

#include <omniORB4/CORBA.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts the ORB with every argument but "--timeout SECONDS"; the time limit in seconds (120
// when none is given).
inline int startPeerOrb(int argc, char** argv, CORBA::ORB_var& orb) {
  int timeout = 120;
  // The ORB may keep the argument vector: it lives as long as the peer.
  static std::vector<char*> args;
  for (int i = 0; i < argc; i++) {
    if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      timeout = std::atoi(argv[++i]);
      continue;
    }
    args.push_back(argv[i]);
  }
  int oargc = int(args.size());
  args.push_back(nullptr);
  orb = CORBA::ORB_init(oargc, args.data());
  std::signal(SIGTERM, [](int) { _exit(0); });
  return timeout;
}

// Serves until the test closes our stdin or the time limit passes.
inline void servePeer(CORBA::ORB_ptr orb, int timeout) {
  std::thread([] {
    char buf[64];
    while (read(0, buf, sizeof buf) > 0) {
    }
    _exit(0);
  }).detach();
  std::thread([timeout] {
    sleep(unsigned(timeout));
    _exit(0);
  }).detach();
  orb->run();
}

#endif
