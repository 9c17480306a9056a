#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/base/guid.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

class TaskOverlayController;

// One hold on the task overlay, which keeps the player's input out. It ends with its scope, so no
// failure can leave the game blocked.
//
// A transparent block stands aside while something holds the game's pause: it would cover the popup
// that holds it, and whatever it blocks for would stand still with the game, so neither could end.
class InputBlock {
 public:
  enum class Look { Transparent, Busy };

  static Task<InputBlock> OpenAsync(Look look = Look::Transparent);
  // Blocks as soon as the overlay exists and the game runs, which while a level is played and
  // nothing pauses it is at once.
  static InputBlock Open();

  InputBlock() = default;
  InputBlock(InputBlock&& other) noexcept = default;
  InputBlock& operator=(InputBlock&& other) noexcept;
  ~InputBlock() { Release(); }

  void Release() noexcept;
  Guid CallerId() const { return _callerId; }
  void UpdateProgress(float progress) const;

 private:
  struct Hold {
    Ref<TaskOverlayController> overlay;
    Guid overlayCallerId;
    bool isReleased = false;
  };

  static InputBlock Begin(Look look, Task<>& shown);
  static Task<> ShowAsync(std::shared_ptr<Hold> hold, Look look);
  static Task<> PlaceAsync(std::shared_ptr<Hold> hold, bool isTransparent);
  static Task<> KeepClearOfPausesAsync(std::shared_ptr<Hold> hold);

  std::shared_ptr<Hold> _hold;
  Guid _callerId;
};

}  // namespace pondero
