/*
 * Shows and hides the task overlay on behalf of a movable handle. Begin starts coroutines that
 * share a Hold with the block, so they can outlive it or see it moved; they learn of its end only
 * from isReleased, which is checked again after the waits. Whichever side has the overlay in hand
 * when the block ends is the one that hides it.
 */
#include "game/level/input_block.h"

#include "engine/async/wait.h"
#include "game/core/pause/game_pause.h"
#include "game/core/ui/task_overlay_controller.h"

namespace pondero {

InputBlock InputBlock::Begin(Look look, Task<>& shown) {
  InputBlock block;
  block._hold = std::make_shared<Hold>();
  block._callerId = Guid::New();
  shown = ShowAsync(block._hold, look);
  return block;
}

Task<> InputBlock::ShowAsync(std::shared_ptr<Hold> hold, Look look) {
  const bool isTransparent = look == Look::Transparent;
  if (isTransparent && GamePause::IsHeld()) {
    co_await WaitUntil([hold] { return hold->isReleased || !GamePause::IsHeld(); });
  }
  co_await PlaceAsync(hold, isTransparent);
  // Not awaited: it runs until the release, and OpenAsync could not return before then.
  if (isTransparent) KeepClearOfPausesAsync(hold);
}

Task<> InputBlock::PlaceAsync(std::shared_ptr<Hold> hold, bool isTransparent) {
  if (hold->isReleased) co_return;
  const auto [overlay, callerId] = co_await TaskOverlayController::ShowAsync(isTransparent, false);
  // Release found no overlay to hide if it ran during the wait, so it is hidden here.
  if (hold->isReleased) {
    if (overlay) overlay->Hide(callerId);
    co_return;
  }
  hold->overlay = overlay;
  hold->overlayCallerId = callerId;
}

// A pause that begins once the block is up, such as a popup that opened in the same frame, lifts it
// until the pause ends.
Task<> InputBlock::KeepClearOfPausesAsync(std::shared_ptr<Hold> hold) {
  while (!hold->isReleased) {
    co_await WaitUntil([hold] { return hold->isReleased || GamePause::IsHeld(); });
    if (hold->isReleased) co_return;
    // Emptied before the hide, so that a Release during the pause does not hide it a second time.
    if (const auto overlay = std::exchange(hold->overlay, {})) overlay->Hide(hold->overlayCallerId);
    co_await WaitUntil([hold] { return hold->isReleased || !GamePause::IsHeld(); });
    co_await PlaceAsync(hold, true);
  }
}

Task<InputBlock> InputBlock::OpenAsync(Look look) {
  Task<> shown;
  InputBlock block = Begin(look, shown);
  co_await shown;
  co_return block;
}

InputBlock InputBlock::Open() {
  Task<> shown;
  return Begin(Look::Transparent, shown);
}

// The swap leaves this block's former hold with `other`, and it ends when that is released or
// destroyed.
InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
  std::swap(_hold, other._hold);
  std::swap(_callerId, other._callerId);
  return *this;
}

void InputBlock::Release() noexcept {
  const std::shared_ptr<Hold> hold = std::exchange(_hold, {});
  if (!hold) return;
  hold->isReleased = true;
  if (const auto overlay = std::exchange(hold->overlay, {}))
    Guarded([&] { overlay->Hide(hold->overlayCallerId); });
}

void InputBlock::UpdateProgress(float progress) const {
  if (_hold && _hold->overlay) _hold->overlay->UpdateProgress(progress);
}

}  // namespace pondero
