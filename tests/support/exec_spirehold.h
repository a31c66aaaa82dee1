#pragma once
// The child's side of starting the built program in a test: its arguments and environment, and
// a cap on the size of every file it writes, as a nearly full disk would set.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

inline std::string SpireholdBinary() { return std::string(SPIREHOLD_BINARY_DIR) + "/spirehold"; }

// Call in the forked child; does not return.
[[noreturn]] inline void ExecSpirehold(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                       std::optional<rlim_t> fileSizeLimit) {
  if (fileSizeLimit) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit limit{*fileSizeLimit, *fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  const std::string binary = SpireholdBinary();
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  execve(binary.c_str(), argv.data(), envp.data());
  _exit(127);
}

}  // namespace testing_support
