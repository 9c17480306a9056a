#pragma once

#include "engine/async/task.h"
#include "engine/base/guid.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

class TaskOverlayController;

// One hold on the task overlay, which keeps the player's input out. It ends with its scope, so no
// failure can leave the game blocked.
class InputBlock {
 public:
  enum class Look { Transparent, Busy };

  static Task<InputBlock> OpenAsync(Look look = Look::Transparent);
  // For once the overlay exists, as it does while a level is played; otherwise it blocks nothing.
  static InputBlock Open();

  InputBlock() = default;
  InputBlock(InputBlock&& other) noexcept;
  InputBlock& operator=(InputBlock&& other) noexcept;
  ~InputBlock() { Release(); }

  void Release() noexcept;
  Guid CallerId() const { return _callerId; }
  void UpdateProgress(float progress) const;

 private:
  Ref<TaskOverlayController> _overlay;
  Guid _callerId;
};

}  // namespace pondero
