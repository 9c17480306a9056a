#include "levels/002/sleeper_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The fan blows the cloud away, and the sun wakes him.
class Level2Stage1 : public Level2SleeperStage {
  Ref<TriggerEmitter> cloudTE;
  Ref<Dragger> fanDragger;
  Ref<Toucher> cloudToucher;
  Ref<Object> wind, cloud, cloudRef1, cloudStartRef, fan, fanRef1, sunLight;
  Sound windGustFastSFX, yawnMaleSFX, swishSFX;
  FIELDS(Level2SleeperStage, cloudTE, fanDragger, cloudToucher, wind, cloud, cloudRef1,
         cloudStartRef, fan, fanRef1, sunLight, windGustFastSFX, yawnMaleSFX, swishSFX)

  void Prepare() override { character->PlayAnimation("ManSleeping"); }

  void Setup() override {
    StartSleeping({.burnsWithTheBang = true});
    cloud->SetPosition(cloudStartRef->Position());
    OnDraggedInto(cloudTE, kGoodThing, [this] { BlowCloudAway(); });
    RefuseWhenDroppedInVain(*this, fanDragger);
    // A finger only makes the cloud wobble: it takes a wind to move it.
    On(cloudToucher->onPress, [this] {
      Play(swishSFX);
      PunchScale(cloud, 0.08f, 0.5f);
    });
  }

  void BlowCloudAway() {
    for (auto dragger : {baseballBatDragger, bombDragger, fanDragger}) dragger->Deactivate();
    Complete(1.5f);
    Sequence()
        .Append(Move(fan, fanRef1, 0.2f))
        .Call([this] {
          wind->Show();
          Play(windGustFastSFX);
        })
        .Append(Move(cloud, cloudRef1, 1.2f))
        .Call([this] {
          sunLight->Show();
          Wake("ManAwake", yawnMaleSFX);
          // Its work done, the fan goes back down to the sand.
          wind->Hide();
          fanDragger->ResetPosition();
        });
  }
};

REGISTER_COMPONENT(Level2Stage1);

}  // namespace pondero
