/*
 * Holds the program's focus, pause and quit state in one global record and tells the scene when it
 * changes. A change is stored first, then broadcast to components, then raised as an event, and
 * settings are flushed last. Quit and relaunch requests only set flags, which whoever runs the
 * main loop has to read.
 */
#include "engine/scene/application.h"

#include "engine/base/global.h"
#include "engine/scene/world.h"
#include "engine/storage/settings.h"

namespace engine::Application {
namespace {

struct State {
  // Nothing here sets the two request flags back to false: a quit once asked for stands.
  bool hasFocus = true, paused = false, quitRequested = false, relaunchRequested = false;
  IsolatedEvent<bool> focusChanged, pauseChanged;
  IsolatedEvent<> quitting;
};

void FlushSettings() { Guarded(Settings::Flush); }

}  // namespace

bool HasFocus() { return Global<State>().hasFocus; }
bool IsPaused() { return Global<State>().paused; }
void RequestQuit() { Global<State>().quitRequested = true; }
bool IsQuitRequested() { return Global<State>().quitRequested; }
bool IsRelaunchRequested() { return Global<State>().relaunchRequested; }

void RequestRelaunch() {
  Global<State>().relaunchRequested = true;
  RequestQuit();
}

IsolatedEvent<bool>& OnFocusChanged() { return Global<State>().focusChanged; }
IsolatedEvent<bool>& OnPauseChanged() { return Global<State>().pauseChanged; }
IsolatedEvent<>& OnQuitting() { return Global<State>().quitting; }

void SetFocus(bool hasFocus) {
  // Stored before anyone is told, so a hook that asks HasFocus gets the new value. Setting the
  // same value again tells nobody.
  if (std::exchange(Global<State>().hasFocus, hasFocus) == hasFocus) return;
  World::Get().Broadcast([&](Component& component) { component.OnFocus(hasFocus); });
  OnFocusChanged()(hasFocus);
  if (!hasFocus) FlushSettings();
}

void SetPaused(bool paused) {
  if (std::exchange(Global<State>().paused, paused) == paused) return;
  World::Get().Broadcast([&](Component& component) { component.OnPause(paused); });
  OnPauseChanged()(paused);
  if (paused) FlushSettings();
}

void AnnounceQuit() {
  // However the run ends, what is let go as it closes sees a quit, and starts nothing more.
  RequestQuit();
  // Unlike focus and pause, a repeated call is not dropped: it runs the hooks and the event again.
  World::Get().Broadcast(&Component::OnQuit);
  OnQuitting()();
  FlushSettings();
}

}  // namespace engine::Application
