#pragma once

#include "engine/base/event.h"

// The program as its platform sees it: focused or not, paused or not, about to quit.
namespace engine::Application {

bool HasFocus();
bool IsPaused();
// Asks the main loop to end after this frame.
void RequestQuit();
bool IsQuitRequested();
// A quit, after which the program starts again.
void RequestRelaunch();
bool IsRelaunchRequested();

// For listeners that are not components. Raised after the components' hooks.
IsolatedEvent<bool>& OnFocusChanged();
IsolatedEvent<bool>& OnPauseChanged();
IsolatedEvent<>& OnQuitting();

// For whoever runs the main loop. Losing focus, pausing and quitting flush the stored settings,
// after everyone has had the chance to write theirs. A quit announced is a quit requested too.
void SetFocus(bool hasFocus);
void SetPaused(bool paused);
void AnnounceQuit();

}  // namespace engine::Application
