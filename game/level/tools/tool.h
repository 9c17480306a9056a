#pragma once

#include <optional>

#include "engine/input/pointer_handler.h"
#include "engine/tween/actor.h"
#include "game/libs/prelude.h"

namespace pondero {

// Something of a stage that turns one kind of input into events, and can be switched off.
class ITool {
 public:
  virtual bool IsActive() const = 0;
  virtual std::optional<bool> CachedActivityStatus() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Remembers whether it is active, for ResetActivityStatus to put back.
  virtual void SetCachedActivityStatus() = 0;
  virtual void ResetActivityStatus() = 0;
  // Play begins: from now on, a tool that is switched off is done with.
  virtual void BeginPlay() = 0;

 protected:
  ~ITool() = default;
};

class ToolBase : public Actor, public ITool {
 public:
  // Raised by every call, whether it changes anything or not.
  Event<> onActivated, onDeactivated;
  FIELDS(Actor, _isActive)

  bool IsActive() const final { return _isActive; }
  std::optional<bool> CachedActivityStatus() const final { return _cachedActivityStatus; }
  void Activate() override;
  void Deactivate() override;
  void SetCachedActivityStatus() final { _cachedActivityStatus = _isActive; }
  void ResetActivityStatus() override;
  void BeginPlay() final { _inPlay = true; }
  // Switched off after play began, rather than waiting to be switched on.
  bool IsDone() const { return _isDone; }
  bool IsInPlay() const { return _inPlay; }

  void OnCreate() override;

 protected:
  static bool IsMouseOverUI();
  // In the world.
  static Vec2 GetMousePosition();
  // Active, and the pointer is not over the UI.
  bool TakesPointer() const { return _isActive && !IsMouseOverUI(); }

 private:
  bool _isActive = true;
  bool _inPlay = false, _isDone = false;
  std::optional<bool> _cachedActivityStatus;
};

// A tool that works through a collider. If its object has none, it gets a box around its picture.
class ColliderTool : public ToolBase {
 public:
  void OnLoaded(const DataNode& source) override;
  void OnCreate() override;
};

// A tool that the pointer works. Done with, it lets presses through to what lies beneath and
// takes them: a thing that is done takes none that something under it needs. One that waits to
// be switched on still covers what it lies on.
class PointerTool : public ColliderTool, public IPointerHandler {
 public:
  bool TakesPresses() const override { return !IsDone(); }
  bool HoldsPress() const override { return IsActive(); }
  // Switched on in play under a press that nothing took, it takes that press.
  void Activate() override;
};

// For OnLoaded: `user` works together with a T on its object.
template <class T>
void Require(const Component& user, const DataNode& source) {
  if (!user.Get<T>())
    source.Fail(user.Type().name + " needs a " + TypeName<T>() + " on the same object");
}

}  // namespace pondero
