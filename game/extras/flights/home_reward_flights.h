#pragma once

#include <functional>

#include "engine/async/task.h"
#include "game/extras/flights/reward_flight_source.h"

namespace pondero {

// For features that pay rewards on the home screen.
class IHomeRewardFlights {
 public:
  virtual ~IHomeRewardFlights() = default;
  // Keeps bulbs off the counter until their flight takes over.
  virtual void HoldBulbs(int amount) = 0;
  virtual void ReleaseBulbs(int amount) = 0;
  // The kind is a reward's id, such as "bulb" or "skip". An unknown one flies nothing.
  virtual Task<> Fly(std::string_view kind, int amount, const RewardFlightSource& from) = 0;
};

// Bulbs go to their counter, endless lives to the life icon, and all else to the play button.
class HomeRewardFlights final : public IHomeRewardFlights {
 public:
  using Target = std::function<Ref<Object>()>;

  HomeRewardFlights(Target playButtonTarget, Target lifeIconTarget);
  // Takes the HomeLayout, which lives in a higher folder.
  template <class Layout>
  explicit HomeRewardFlights(Ref<Layout> home)
      : HomeRewardFlights([home] { return home ? Ref<Object>(home->PlayButtonTarget()) : nullptr; },
                          [home] { return home ? Ref<Object>(home->LifeIconTarget()) : nullptr; }) {
  }

  void HoldBulbs(int amount) override;
  void ReleaseBulbs(int amount) override;
  Task<> Fly(std::string_view kind, int amount, const RewardFlightSource& from) override;

 private:
  Target _playButtonTarget, _lifeIconTarget;
};

}  // namespace pondero
