#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/core/services/singleton_behaviour.h"

namespace pondero {

class LifeManager;

// Hands out the game's services by type, so that it need not know the folders they live in.
class GameServices : public SingletonBehaviour<GameServices> {
 public:
  // GameManager, AudioManager, LevelCinematicController: the component placed on or beneath this
  // one in the game scene. Empty when there is none.
  template <std::derived_from<Component> T>
  static Ref<T> Get() {
    return Instance()->GetInChildren<T>();
  }

  // EconomyManager, LifeManager, EternalLifeManager, AdFreeManager, BoosterStockManager,
  // TutorialProgress: made on first use and kept for the whole run, across scene reloads.
  template <class T>
    requires(!std::derived_from<T, Component>)
  static T& Get() {
    return *Global<Held<T>>().service;
  }

  // The game's public link, for the share text. Empty until it is set up.
  static const std::string& APP_SHARE_LINK();

 private:
  template <class T>
  struct Held {
    Held() {
      if constexpr (std::is_same_v<T, LifeManager>) {
        service = CreateLifeManager<T>();
      } else {
        service = std::make_shared<T>();
      }
    }
    std::shared_ptr<T> service;
  };

  // Lives are granted by the trusted time, which may come later than the first request.
  template <class Lives>
  static std::shared_ptr<Lives> CreateLifeManager() {
    const auto lives = std::make_shared<Lives>();
    OnceTimeIsSynchronized([weak = std::weak_ptr(lives)] {
      if (const auto alive = weak.lock()) alive->RearmCountdown();
    });
    return lives;
  }

  // Does nothing if it already is.
  static void OnceTimeIsSynchronized(std::function<void()> action);
};

}  // namespace pondero
