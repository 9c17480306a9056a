#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

namespace engine {

// For what cannot be undone in this process, such as giving up a right, or for what a fork leaves
// behind: runs the body in a child, which exits with 0 if it returns true. One that throws fails,
// rather than go on to the parent's next test.
inline pid_t InChild(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child != 0) return child;
  bool succeeded = false;
  try {
    succeeded = body();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "the child failed: %s\n", error.what());
  }
  _exit(succeeded ? 0 : 1);
}

inline bool Succeeds(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status == 0;
}

// For a child that might wait for good: one still running after so long is ended, and fails.
inline bool SucceedsWithin(pid_t child, int seconds) {
  for (int waited = 0; waited < seconds * 20; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status == 0;
    usleep(50'000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// Runs the body in a child, as a player who may read the folder but not write in it. Root writes
// anywhere, so as root the folder is lent to another user for a while, and the child is that user.
inline bool SucceedsWithReadOnly(const std::filesystem::path& folder,
                                 const std::function<bool()>& body) {
  constexpr uid_t kNobody = 65534;
  const bool isRoot = getuid() == 0;
  if (isRoot && chown(folder.c_str(), kNobody, kNobody) != 0) return false;
  std::filesystem::permissions(folder, std::filesystem::perms(0500));
  const bool succeeded =
      Succeeds(InChild([&] { return (!isRoot || setuid(kNobody) == 0) && body(); }));
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  if (isRoot && chown(folder.c_str(), 0, 0) != 0) return false;
  return succeeded;
}

}  // namespace engine
