/*
 * Runs a change while a cover hides the screen: fade in, start the change, wait, fade out. A
 * failure to show or hide the cover is logged and does not stop the change. A global counter lets
 * only the outermost call raise a cover.
 */
#include "game/core/ui/screen_cover.h"

#include "engine/base/scope_exit.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {

REGISTER_COMPONENT(ScreenCover);

namespace {

// One change behind the cover, from the fade in to the fade out.
class Covering {
 public:
  Task<> Raise() {
    try {
      _cover = co_await UIManager::GetUIAsync<ScreenCover>();
      // With no cover to show, _isShown stays false and the change runs uncovered, without a time
      // limit.
      if (!_cover) co_return;
      co_await _cover->SetActivationStateAsync(true);
      _isShown = true;
    } catch (const std::exception& error) {
      Log::Error("ScreenCover could not show: {}", error.what());
    }
  }

  Task<> RunChange(AsyncFn<> changeAsync) {
    const Task<> change = changeAsync();
    // A change of 12 s loses its cover after 10 s and runs the last 2 s in view; it is not
    // cancelled.
    if (_isShown && !co_await EndsWithin(change, ScreenCover::MAX_COVER_SECONDS)) {
      Log::Error("ScreenCover stayed up for {} s and was lifted before its change ended.",
                 static_cast<int>(ScreenCover::MAX_COVER_SECONDS));
      co_await Lift();
    }
    co_await change;
  }

  Task<> LiftGuarded() {
    try {
      co_await Lift();
    } catch (const std::exception& error) {
      Log::Error("ScreenCover could not hide: {}", error.what());
    }
    // Done here as well as in OnUIExitAsync, so that a failed hide does not leave the back button
    // blocked.
    UIManager::UnblockBackButton(_cover);
  }

 private:
  Task<> Lift() {
    // Clearing the flag makes the second lift, after a timeout, do nothing.
    return std::exchange(_isShown, false) && _cover ? _cover->SetActivationStateAsync(false)
                                                    : Task<>();
  }

  Ref<ScreenCover> _cover;
  bool _isShown = false;
};

struct CoverDepth {
  int operations = 0;
};

}  // namespace

Task<> ScreenCover::ShowThroughAsync(AsyncFn<> changeAsync) {
  if (!changeAsync) throw ArgumentError("changeAsync must not be empty.");
  if (Global<CoverDepth>().operations > 0 || !UIManager::HasInstance())
    co_return co_await changeAsync();

  // Raised before the first await, so a call made during the fade in already counts as nested.
  // ScopeExit lowers it again even if an exception leaves the function.
  ++Global<CoverDepth>().operations;
  const ScopeExit leave([] { --Global<CoverDepth>().operations; });
  Covering covering;
  co_await covering.Raise();
  const Task<> change = covering.RunChange(changeAsync);
  co_await WhenAny(change);
  co_await covering.LiftGuarded();
  // Passes an error from the change on to the caller, after the lift.
  co_await change;
}

Task<> ScreenCover::PlayDisplayAnimationAsync() {
  GetCanvasGroup()->alpha = 0;
  return FadeTo(1);
}

Task<> ScreenCover::OnUIEnterAsync() {
  // PopupBase's version is not called, so the cover makes no popup sound.
  UIManager::BlockBackButton(this);
  return {};
}

Task<> ScreenCover::OnUIExitAsync() {
  UIManager::UnblockBackButton(this);
  return {};
}

Task<> ScreenCover::FadeTo(float alpha) {
  return Fade(GetCanvasGroup(), alpha, FADE_SECONDS).SetEase(Ease::Linear).SetUnscaled().Finished();
}

}  // namespace pondero
