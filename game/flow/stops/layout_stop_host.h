#pragma once

#include <string_view>

#include "engine/base/owner.h"
#include "game/flow/stops/flow_stop_host.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace pondero {

class LayoutBase;

// A stop host over any layout. It follows the application's focus and pause by itself.
class LayoutStopHost : public Owner, public IFlowStopHost {
 public:
  static constexpr std::string_view INPUT_BLOCKER_NAME = "FlowStopInputBlocker (Built-in)";

  // Without a canvas, input locks do nothing.
  LayoutStopHost(Ref<LayoutBase> layout, const Ref<Canvas>& canvas);

  StopScreenState ReadScreen() override;
  float UnscaledDeltaTime() override;
  Task<> NextFrameAsync() override;
  void SetInputLock(bool isLocked) override;
  void SetBackBlock(bool isBlocked) override;
  Task<> ReturnToScreenAsync() override;

  void SetApplicationFocus(bool hasFocus) { _hasFocus = hasFocus; }
  void SetApplicationPaused(bool isPaused) { _isPaused = isPaused; }
  // For the layout, when it is destroyed.
  void ReleaseBackBlock() { SetBackBlock(false); }

 private:
  bool IsAppActive() const;

  Ref<LayoutBase> _layout;
  Ref<Image> _inputBlocker;
  bool _hasFocus;
  bool _isPaused = false;
};

// What the home layout does for a stop.
class IHomeStopHooks {
 public:
  virtual void PrepareLevelAdvance() = 0;
  virtual Task<> PlayLevelAdvanceAsync() = 0;
  virtual void ClearLevelAdvance() = 0;
  virtual void PlayPlayHighlight() = 0;

 protected:
  ~IHomeStopHooks() = default;
};

// The host of a layout that also implements IHomeStopHooks.
class HomeLayoutStopHost final : public LayoutStopHost {
 public:
  HomeLayoutStopHost(const Ref<LayoutBase>& home, const Ref<Canvas>& canvas);

  void PrepareLevelAdvance() override { _home->PrepareLevelAdvance(); }
  Task<> PlayLevelAdvanceAsync() override { return _home->PlayLevelAdvanceAsync(); }
  void ClearLevelAdvance() override {
    if (_home) _home->ClearLevelAdvance();
  }
  void PlayPlayHighlight() override { _home->PlayPlayHighlight(); }

 private:
  Ref<IHomeStopHooks> _home;
};

}  // namespace pondero
