#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/scene/object.h"
#include "game/libs/prelude.h"

// The fingers that a mouse lacks. The radial menu puts them down, and the tools read them.
namespace pondero::PcMouseInput {

// While `Together`, every click leaves a finger behind.
enum class Mode { None = 0, Together = 1 };

Mode Current();
// Lets go of everything held, even if the mode stays the same.
void SetMode(Mode mode);

bool IsMenuOpen();
void SetMenuOpen(bool open);

void Touch(const Ref<Object>& thing);
// A finger on nothing, at a point of the controls' canvas.
void TouchSpot(Vec2 spot);
bool IsHeld(const Ref<Object>& thing);
const List<Ref<Object>>& Held();
const List<Vec2>& Spots();
void ForgetDestroyed();

void BeginPinch(const Ref<Object>& thing);
// By how many times the distance between the two fingers has grown since the pinch began.
void Pinch(float spread);
void EndPinch();
// The spread, while that very thing is being pinched.
std::optional<float> TryGetPinch(const Ref<Object>& thing);
int PinchCount();

// The mode changed, or what is held.
Event<>& Changed();

}  // namespace pondero::PcMouseInput
