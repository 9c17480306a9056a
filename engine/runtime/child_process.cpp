/*
 * Starts a program with its standard streams on /dev/null, and later collects its exit status with
 * waitpid. The pid that Start returns is to be passed to ExitStatus until that gives a status,
 * which is what reaps the child.
 */
#include "engine/runtime/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "engine/base/time.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): unistd.h gives it only so

namespace engine::ChildProcess {

std::optional<pid_t> Start(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // argv only borrows these characters, which outlive the spawn call; the null pointer ends the
  // list.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return child;
}

std::optional<int> ExitStatus(pid_t child) {
  int status = 0;
  pid_t ended = 0;
  do {
    // With WNOHANG, 0 means that the child still runs; without it the call blocks, and is repeated
    // if a signal interrupts it.
    ended = waitpid(child, &status, Time::IsDriven() ? 0 : WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return std::nullopt;
  // Reaped by someone else, as when SIGCHLD is ignored: it ended, and nobody can say how.
  if (ended < 0) return 0;
  // A child ended by SIGTERM, 15, gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace engine::ChildProcess
