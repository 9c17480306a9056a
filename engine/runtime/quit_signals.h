#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the game to quit, as closing its window does,
// so that it saves and closes as it always does. That may take kQuitGraceSeconds; a game still
// running then, as one that waits for something that never comes, ends there and then with the
// signal's status and a line that says so. Before anything else starts, so that no library puts
// handlers of its own in their place.
void CatchQuitSignals();
constexpr unsigned kQuitGraceSeconds = 4;

// Whether one of them has come: the frame loop then quits.
bool WasQuitSignalled();

}  // namespace engine
