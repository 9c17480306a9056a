/*
 * Plays a stage in two steps: planting either walking stick frees the two clouds, and snapping
 * both clouds counts as one clash. The first two clashes flash the light and hand the clouds back
 * to be dragged again, while the third shows the lightning and passes to WolfFlight in the base
 * class. A dragged Boris or stick that meets the wolf goes to WolfCheck, and the page side goes to
 * PageSideCheck.
 */
#include "engine/render/light.h"
#include "levels/064/wolf_stage.h"

namespace pondero {

// A walking stick planted in the ground, and the two clouds pushed together until the storm
// breaks: the third clash sends the lightning down the stick, and the wolf runs.
class Level64Stage2 : public Level64Stage {
  static constexpr auto BOY_HAPPY_ANIM_STATE = "BorisHappy";

  Ref<TriggerEmitter> _boyDropPointTriggerEmitter;
  Ref<Light2D> _globalLight;
  Ref<Object> _lightningVisuals, _stormCloudVisual, _placedWalkingStickVisuals;
  Ref<Snapper> _cloud1Snapper, _cloud2Snapper, _walkingStick1Snapper, _walkingStick2Snapper;
  Sound rainLoopSFX = "64_2_Rain_Loop", stickStabSFX = "45_1_Thud_Wood_Place_Box_Hit",
        thunderSFX = "5_1_Distant_Thunder", lightningStrikeSFX = "64_2_Lightning_Strike_Magic";
  FIELDS(Level64Stage, _boyDropPointTriggerEmitter, _globalLight, _lightningVisuals,
         _stormCloudVisual, _placedWalkingStickVisuals, _cloud1Snapper, _cloud2Snapper,
         _walkingStick1Snapper, _walkingStick2Snapper, rainLoopSFX, stickStabSFX, thunderSFX,
         lightningStrikeSFX)

  int _snappedCloudsCount = 0, _howManyTimesCloudsAreCollided = 0;
  // Kept from Setup so that OnDeactivate can stop the rain loop.
  SoundHandle _rainSound;

  void Prepare() override {
    Level64Stage::Prepare();
    _globalLight->intensity = 1;
    _lightningVisuals->Hide();
    _stormCloudVisual->Hide();
    _placedWalkingStickVisuals->Hide();
  }

  void Setup() override {
    Play(stageStartSFX);
    _rainSound = Play(rainLoopSFX);
    _cloud1Snapper->GetDragger()->Deactivate();
    _cloud2Snapper->GetDragger()->Deactivate();
    On(_wolfTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { WolfCheck(other); });
    On(_boyDropPointTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { PageSideCheck(other, false); });
    // Both pairings are listed, so whichever stick snaps first locks the other, and one handler
    // serves both.
    for (const auto& [stick, other] : {std::pair{_walkingStick1Snapper, _walkingStick2Snapper},
                                       std::pair{_walkingStick2Snapper, _walkingStick1Snapper}}) {
      On(stick->onSnapped, [this, stick, other] {
        other->GetDragger()->Deactivate();
        stick->Hide();
        Play(stickStabSFX);
        _placedWalkingStickVisuals->Show();
        _cloud1Snapper->GetDragger()->Activate();
        _cloud2Snapper->GetDragger()->Activate();
      });
    }
    for (const auto& cloud : {_cloud1Snapper, _cloud2Snapper})
      On(cloud->onSnapped, [this] { StartRoutine(CloudSnapped()); });
  }

  void OnDeactivate() override { _rainSound.Stop(); }

  // Started once for each cloud's snap: the first only raises the count to 1 and returns, the
  // second makes it 2 and plays the clash.
  Routine CloudSnapped() {
    if (++_snappedCloudsCount != 2) co_return;
    // Zeroed so that the next clash again needs both clouds to snap.
    _snappedCloudsCount = 0;
    ++_howManyTimesCloudsAreCollided;
    const Guid inputs = DisableInputs();
    _cloud1Snapper->Hide();
    _cloud2Snapper->Hide();
    _stormCloudVisual->Show();
    // Clashes 1 and 2 come this way; the third falls through to the lightning, where this routine
    // does not give the inputs back.
    if (_howManyTimesCloudsAreCollided < 3) {
      co_await Flash(3);
      _stormCloudVisual->Hide();
      for (const auto& cloud : {_cloud1Snapper, _cloud2Snapper}) {
        cloud->Show();
        cloud->GetDragger()->Activate();
        cloud->GetDragger()->ResetPosition(true, true);
      }
      EnableInputs(inputs);
      co_return;
    }
    _lightningVisuals->Show();
    co_await Flash(5);
    // The bolt stays on the stick as the wolf runs: this one struck.
    Play(lightningStrikeSFX);
    WolfFlight(BOY_HAPPY_ANIM_STATE);
  }

  // One flash is 0.05 s bright and 0.1 s dim, so Flash(3) lasts about 0.45 s and Flash(5) about
  // 0.75 s.
  Task<> Flash(int times) {
    for (int flash = 0; flash < times; ++flash) {
      Play(thunderSFX);
      _globalLight->intensity = 1.5f;
      co_await Delay(0.05);
      _globalLight->intensity = 0.5f;
      co_await Delay(0.1);
    }
    // The loop ends on the dim value, so the level set in Prepare has to be restored here.
    _globalLight->intensity = 1;
  }
};

REGISTER_COMPONENT(Level64Stage2);

}  // namespace pondero
