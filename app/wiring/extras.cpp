/*
 * Lets purchases and level starts trigger reward flights and tutorials without knowing the classes
 * that run them. Each wiring function fills one boot step and one seam, and the two do not depend
 * on each other.
 */
#include "app/wiring/features.h"
#include "game/core/boot/boot_steps.h"
#include "game/economy/economy_seams.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/flights/reward_flight_layer_loader.h"
#include "game/extras/tutorials/booster_tutorials.h"
#include "game/extras/tutorials/tutorial_runner.h"
#include "game/level/level_seams.h"

namespace pondero {
namespace {

class PurchaseEffects final : public IPurchaseEffects {
 public:
  void FlyBulbs(int amount) override {
    RewardFlight::Fly(RewardKind::Bulb, amount, RewardFlightSource::ScreenCenter(true),
                      RewardFlightStyleId::Purchase);
  }
};

class LevelTutorials final : public ILevelTutorials {
 public:
  Task<> RunAtLevelStartAsync(std::function<bool()> isStillPlaying) override {
    // The check is passed on as a function, not as a value, so the runner can ask again after the
    // level start has moved on.
    return TutorialRunner::RunAsync(TutorialMoment::LevelStart, std::move(isStillPlaying));
  }
};

}  // namespace

void WireRewardFlights() {
  Global<BootSteps>().loadRewardFlightLayer = RewardFlightLayerLoader::LoadAsync;
  Wire<IPurchaseEffects, PurchaseEffects>();
}

void WireTutorials() {
  // Registration waits for the boot step, so wiring does not touch the tutorials' instance.
  Global<BootSteps>().registerBoosterTutorials = [] {
    TutorialRunner::Register(BoosterTutorials::Instance());
  };
  Wire<ILevelTutorials, LevelTutorials>();
}

}  // namespace pondero
