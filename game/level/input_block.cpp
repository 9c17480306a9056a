#include "game/level/input_block.h"

#include "game/core/ui/task_overlay_controller.h"

namespace pondero {

Task<InputBlock> InputBlock::OpenAsync(Look look) {
  const auto [overlay, callerId] =
      co_await TaskOverlayController::ShowAsync(look == Look::Transparent, false);
  InputBlock block;
  block._overlay = overlay;
  block._callerId = callerId;
  co_return block;
}

InputBlock InputBlock::Open() {
  const Task<InputBlock> opening = OpenAsync();
  return opening.Succeeded() ? opening.Result() : InputBlock();
}

InputBlock::InputBlock(InputBlock&& other) noexcept
    : _overlay(std::exchange(other._overlay, {})), _callerId(other._callerId) {}

InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
  std::swap(_overlay, other._overlay);
  std::swap(_callerId, other._callerId);
  return *this;
}

void InputBlock::Release() noexcept {
  if (const auto overlay = std::exchange(_overlay, {})) Guarded([&] { overlay->Hide(_callerId); });
}

void InputBlock::UpdateProgress(float progress) const {
  if (_overlay) _overlay->UpdateProgress(progress);
}

}  // namespace pondero
