/*
 * Keeps the simulated fingers in one global state that input code writes and tools query. Held
 * things and spots gather while the mode is Together and are dropped by SetMode. A pinch is
 * separate: it works in either mode and raises no Changed event, so its readers have to poll.
 */
#include "game/desktop/device/pc_mouse_input.h"

#include "engine/base/global.h"

namespace pondero::PcMouseInput {
namespace {

struct State {
  Mode mode = Mode::None;
  List<Ref<Object>> held;
  List<Vec2> spots;
  Ref<Object> pinched;
  std::optional<float> spread;
  int pinchCount = 0;
  bool isMenuOpen = false;
  Event<> changed;
};

State& Mouse() { return Global<State>(); }

}  // namespace

Mode Current() { return Mouse().mode; }
bool IsMenuOpen() { return Mouse().isMenuOpen; }
void SetMenuOpen(bool open) { Mouse().isMenuOpen = open; }
const List<Ref<Object>>& Held() { return Mouse().held; }
const List<Vec2>& Spots() { return Mouse().spots; }
int PinchCount() { return Mouse().pinchCount; }
Event<>& Changed() { return Mouse().changed; }

void SetMode(Mode mode) {
  State& mouse = Mouse();
  // Compared before clearing, so that listeners hear of dropped fingers but not of a call that
  // alters nothing.
  const bool changed = mode != mouse.mode || !mouse.held.empty() || !mouse.spots.empty();
  mouse.mode = mode;
  mouse.held.clear();
  mouse.spots.clear();
  if (changed) mouse.changed();
}

void Touch(const Ref<Object>& thing) {
  if (!thing || Current() != Mode::Together || IsHeld(thing)) return;
  Mouse().held.push_back(thing);
  Mouse().changed();
}

void TouchSpot(Vec2 spot) {
  if (Current() != Mode::Together) return;
  Mouse().spots.push_back(spot);
  Mouse().changed();
}

bool IsHeld(const Ref<Object>& thing) { return Held().Contains(thing); }

void ForgetDestroyed() {
  // Removes the references that now test false, and notifies only if there were some.
  if (std::erase_if(Mouse().held, std::logical_not()) > 0) Mouse().changed();
}

void BeginPinch(const Ref<Object>& thing) {
  Mouse().pinched = thing;
  // The spread stays empty until the first Pinch, so a new pinch can't show the previous one's
  // value.
  Mouse().spread.reset();
  // EndPinch leaves the count alone, so a reader can tell a new pinch from the same one going on.
  ++Mouse().pinchCount;
}

void Pinch(float spread) { Mouse().spread = spread; }

void EndPinch() {
  Mouse().pinched = {};
  Mouse().spread.reset();
}

std::optional<float> TryGetPinch(const Ref<Object>& thing) {
  return thing && thing == Mouse().pinched ? Mouse().spread : std::nullopt;
}

}  // namespace pondero::PcMouseInput
