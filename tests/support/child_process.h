#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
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

}  // namespace engine
