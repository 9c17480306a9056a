#pragma once

#include "game/core/ui/popup_base.h"

namespace pondero {

// Fades in over everything, so that the player does not see a change happen.
class ScreenCover final : public PopupBase {
 public:
  static constexpr float FADE_SECONDS = 0.2f;
  static constexpr float MAX_COVER_SECONDS = 10;

  // Runs the change behind the cover; one asked for during another shares that one's cover.
  static Task<> ShowThroughAsync(AsyncFn<> changeAsync);

  // The same for a change with a result: ShowThroughAsync<int>(...).
  template <class T>
  static Task<T> ShowThroughAsync(std::type_identity_t<AsyncFn<T()>> changeAsync) {
    Task<T> change;
    AsyncFn<> start;
    if (changeAsync) start = [&]() -> Task<> { co_await (change = changeAsync()); };
    co_await ShowThroughAsync(start);
    co_return change.Result();
  }

  void OnBackButtonSignalReceived() override {}

 protected:
  bool PausesTime() const override { return false; }
  Task<> PlayDisplayAnimationAsync() override;
  Task<> PlayHideAnimationAsync() override { return FadeTo(0); }
  Task<> OnUIEnterAsync() override;
  Task<> OnUIExitAsync() override;

 private:
  Task<> FadeTo(float alpha);
};

}  // namespace pondero
