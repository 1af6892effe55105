// Tests that use the X server's selections take this lock for their whole run: PRIMARY and
// CLIPBOARD are shared by every client of a display, and ctest runs test processes side by
// side on one server, so two such tests at once would take each other's selections.
#ifndef KVS_XSELLOCK_TESTING_H
#define KVS_XSELLOCK_TESTING_H

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace kvs {

class XSelectionTestLock {
public:
    XSelectionTestLock() {
        std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        for (char& c : display)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        const std::string path = "/tmp/kv-xselections-" + display + ".lock";
        // Not inherited by the clients a test starts; a forked child shares the lock.
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~XSelectionTestLock() {
        if (fd_ >= 0) close(fd_);
    }
    XSelectionTestLock(const XSelectionTestLock&) = delete;
    XSelectionTestLock& operator=(const XSelectionTestLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace kvs

#endif
