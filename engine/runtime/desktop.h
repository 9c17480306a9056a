#pragma once

#include <string>

// What the desktop tells the game through its window, and what the game asks of the desktop.
namespace engine::Desktop {

// Hands the waiting events to Input and Application. SIGINT and SIGTERM are requests to quit.
void PumpEvents();
// Goes on pumping, asleep between events, for as long as the window is minimised.
void WaitWhileMinimized();

// False when the window is open on no screen, as over a connection without a display.
bool HasScreen();

// A dialog that waits to be dismissed. It needs no window, and does nothing without a display.
void ShowError(const std::string& title, const std::string& message);

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
void KeepScreenAwake();

// Opens the address with no shell in between. If that takes the focus, the game is paused until it
// has the focus back. False if it could not be done, or there is no window.
bool OpenUrl(const std::string& url);
// Whether the desktop's opener of addresses is on the PATH: without it, OpenUrl would start nothing
// and still say that it had.
bool CanOpenUrls();

}  // namespace engine::Desktop
