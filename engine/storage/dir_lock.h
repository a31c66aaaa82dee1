#pragma once
// One process at a time on a directory: an exclusive lock on `<dir>/<name>` held while this
// object lives. The end of a play loads, changes and saves the record, so two processes on
// one directory would lose each other's coins.
#include <string>

namespace engine {

class DirLock {
 public:
  // Creates the lock file if need be and tries to take the lock without waiting. Writes the
  // holder's process id into the file, which also proves the directory writable.
  DirLock(const std::string& dir, const std::string& name);
  ~DirLock();
  DirLock(const DirLock&) = delete;
  DirLock& operator=(const DirLock&) = delete;

  bool Held() const { return _fd >= 0 && _problem.empty(); }
  // Why the lock is not held: "in use by process N", or what the system said.
  const std::string& Problem() const { return _problem; }
  bool InUse() const { return _inUse; }

 private:
  int _fd = -1;
  bool _inUse = false;
  std::string _problem;
};

}  // namespace engine
