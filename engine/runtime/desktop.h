#pragma once

#include <functional>
#include <string>

// What the desktop tells the game through its window, and what the game asks of the desktop.
namespace engine::Desktop {

// Hands the waiting events to Input and Application. A quit signal (see quit_signals.h) or the
// window's close is a request to quit.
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

// Hands the address to the desktop's opener, with no shell in between. If that takes the focus, the
// game is paused until it has the focus back. False if the opener could not be started, or there
// is no window. Later, on the main thread, onNotTaken is called if the opener failed, or if nothing
// took the game's focus within a few seconds: what a desktop with no browser behind its opener
// does.
bool OpenUrl(const std::string& url, std::function<void()> onNotTaken = {});
// Whether the desktop's opener of addresses is on the PATH.
bool CanOpenUrls();

// The desktop's clipboard, for the player to paste into another program. Needs an open window.
void CopyToClipboard(const std::string& text);
std::string ClipboardText();

}  // namespace engine::Desktop
