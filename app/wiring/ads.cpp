#include "app/wiring/features.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/services/game_services.h"
#include "game/sdk/ads/ad_host.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {
namespace {

class AdAudio : public IAdAudio {
 public:
  void SetMusicSilenced(bool isSilenced) override {
    if (!GameServices::HasInstance()) return;
    GameServices::Get<AudioManager>()->ChangeMusicStatusByAdManager(isSilenced);
  }
};

}  // namespace

void WireAds() {
  Wire<IAdAudio, AdAudio>();
  Global<BootSteps>().initAds = &MyAdManager::Init;
}

}  // namespace pondero
