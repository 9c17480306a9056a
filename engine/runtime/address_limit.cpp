/*
 * Under a finite limit of address space, caps the heap's arenas and formats the fault message in
 * advance, so that the handler for SIGSEGV and SIGBUS only has to write out finished bytes.
 */
#include "engine/runtime/address_limit.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace engine {
namespace {

char faultLine[256];
size_t faultLineLength = 0;

// Only what is safe in a signal handler; the signal, raised again, then ends the game as it would.
void OnFault(int number) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, faultLine, faultLineLength);
  raise(number);
}

}  // namespace

void KeepWithinAddressLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  mallopt(M_ARENA_MAX, kHeapArenas);
  faultLineLength =
      fmt::format_to_n(faultLine, sizeof faultLine - 1,
                       "The game stopped on a fault, perhaps for want of memory: it may use {} MiB "
                       "of address space (ulimit -v {}).\n",
                       limit.rlim_cur >> 20, limit.rlim_cur >> 10)
          .size;
  // format_to_n returns the length of the whole text, even where it was cut to fit.
  faultLineLength = std::min(faultLineLength, sizeof faultLine - 1);
  struct sigaction action{};
  action.sa_handler = OnFault;
  sigemptyset(&action.sa_mask);
  // The default action is back before OnFault runs, so its raise ends the process rather than
  // calling it again.
  action.sa_flags = SA_RESETHAND;
  for (const int number : {SIGSEGV, SIGBUS}) sigaction(number, &action, nullptr);
}

}  // namespace engine
