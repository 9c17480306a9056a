#pragma once

#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "tests/support/gestures.h"

namespace pondero {

// A game scene with the services and the UI manager that a screen needs.
class ScreenTest : public GestureTest {
 protected:
  void Start(List<ScreenEntry> screens = {}) {
    PonderoUIHost::Register(std::move(screens));
    Build(
        "{GameServices: , AudioManager: {MenuPlaylist: Menu, ClickSound: click, "
        "ApplauseSound: applause}}");
    Build("use: content/ui/manager");
  }

  template <class T>
  Ref<T> StartWith(const std::string& file) {
    Start({ScreenEntry::Of<T>(UIControllerId::HomeLayout, file)});
    return Await(UIManager::GetUIAsync<T>());
  }

  // Taps, and lets the popup's animation play out.
  void Click(const Ref<Object>& button) {
    Tap(At(button));
    Advance(0.5);
  }

  static EconomyManager& Wallet() { return GameServices::Get<EconomyManager>(); }
};

}  // namespace pondero
