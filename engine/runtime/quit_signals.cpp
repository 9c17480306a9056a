/*
 * The handlers only set a flag and start an alarm; the frame loop polls the flag through
 * WasQuitSignalled, and the alarm's handler ends a process that outlasts it.
 */
#include "engine/runtime/quit_signals.h"

#include <unistd.h>

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int number) {
  // A later signal must not reach alarm(), which would start the count afresh and put off the end.
  if (quitSignal != 0) return;
  quitSignal = number;
  alarm(kQuitGraceSeconds);
}

// Only what is safe in a signal handler.
void OnGraceOver(int /*number*/) {
  constexpr char kLine[] =
      "The game did not close in time after it was asked to quit; it ends now.\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  // SIGTERM is 15, so it gives 143.
  _exit(128 + quitSignal);
}

void Catch(int number, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

void CatchQuitSignals() {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) Catch(number, OnQuitSignal);
  Catch(SIGALRM, OnGraceOver);
}

bool WasQuitSignalled() { return quitSignal != 0; }

}  // namespace engine
