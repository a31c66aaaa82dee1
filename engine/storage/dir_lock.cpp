/*
 * Claims a directory for one process through a non-blocking flock on a file inside it. The
 * constructor opens, locks, then records the pid; a failed step leaves its reason in _problem,
 * which makes Held false. The system drops the lock with the descriptor, so a crashed process
 * leaves none behind.
 */
#include "engine/storage/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string SystemReason() { return std::strerror(errno); }

std::string ReadHolder(int fd) {
  char buf[32] = {};
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  std::string pid(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid;
}

}  // namespace

DirLock::DirLock(const std::string& dir, const std::string& name) {
  const std::string path = (std::filesystem::path(dir) / name).string();
  _fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (_fd < 0) {
    _problem = "cannot write to " + path + ": " + SystemReason();
    return;
  }
  if (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      _inUse = true;
      // Empty if the holder has locked the file but not yet written its pid.
      const std::string holder = ReadHolder(_fd);
      _problem = "in use by another process" + (holder.empty() ? std::string() : " (pid " + holder + ")");
    } else {
      _problem = "cannot lock " + path + ": " + SystemReason();
    }
    return;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  // Truncated first, or a shorter pid would keep the last digits of a longer one.
  if (ftruncate(_fd, 0) != 0 || pwrite(_fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    _problem = "cannot write to " + path + ": " + SystemReason();
    return;
  }
}

DirLock::~DirLock() {
  // Closing the file gives the lock up; the file stays for the next holder.
  if (_fd >= 0) close(_fd);
}

}  // namespace engine
