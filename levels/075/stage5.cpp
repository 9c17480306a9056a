#include "levels/075/rock_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// A cat sleeps on the path, dreaming of a bird. Move the cloud to free the bird, put the bird in
// its nest on the fence, and the cat leaps up after it and stays there, glaring at the bird out of
// its reach; then one tap sends the rock all the way.
class Level75Stage5 : public Level75RockStage {
  static constexpr auto BIRD_IDLE_ANIM_STATE = "BirdIdle", BIRD_FLYING_ANIM_STATE = "BirdFlies";
  static constexpr auto CAT_LYING_IDLE_ANIM_STATE = "CatIdle";
  static constexpr auto CAT_LYING_ANGRY_ANIM_STATE = "CatAngry", CAT_RUNNING_ANIM_STATE = "CatRun";

  Ref<Character> _birdAnimatorController, _catLyingAnimatorController;
  Ref<Character> _catRunningAnimatorController;
  Ref<Snapper> _birdSnapper, _cloudSnapper;
  Ref<TriggerEmitter> _catTriggerEmitter;
  Ref<Object> _catJumpPoint1;
  // Over the sleeping cat: the bird it dreams of.
  OptionalRef<Object> _catDream;
  Sound rockHitCatSFX, catAngrySFX, birdChirpSFX, catJumpSFX;
  FIELDS(Level75RockStage, _birdAnimatorController, _catLyingAnimatorController,
         _catRunningAnimatorController, _birdSnapper, _cloudSnapper, _catTriggerEmitter,
         _catJumpPoint1, _catDream, rockHitCatSFX, catAngrySFX, birdChirpSFX, catJumpSFX)

  void Prepare() override {
    _catLyingAnimatorController->Show();
    _catRunningAnimatorController->Hide();
    if (_catDream) _catDream->Show();
    _manAnimatorController->PlayAnimation(MAN_IDLE_ROCK_ANIM_STATE);
    _birdAnimatorController->PlayAnimation(BIRD_FLYING_ANIM_STATE);
    _catLyingAnimatorController->PlayAnimation(CAT_LYING_IDLE_ANIM_STATE);
  }

  void Setup() override {
    Level75RockStage::Setup();
    _birdSnapper->GetDragger()->Deactivate();
    On(_rockToucher->onPress, [this] {
      DisableInputs();
      _rockToucher->Deactivate();
      StartPushing();
    });
    On(_catTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kRock)) return;
      Play(rockHitCatSFX);
      Play(catAngrySFX);
      StopRockDragSound();
      StopPushing();
      if (_catDream) _catDream->Hide();
      _catLyingAnimatorController->PlayAnimation(CAT_LYING_ANGRY_ANIM_STATE);
      FallBack();
      Mistake(0, 1);
    });
    On(_birdSnapper->onSnapped, [this] { StartRoutine(ChaseTheBird()); });
    // Let go anywhere but on the fence, the bird wags on its way back to the sky.
    RefuseWhenDroppedInVain(*this, _birdSnapper->GetDragger());
    On(_cloudSnapper->onSnapped, [this] {
      Play(birdChirpSFX);
      _cloudSnapper->Get<Sprite>()->order = -10;
      _birdSnapper->GetDragger()->Activate();
    });
  }

  Routine ChaseTheBird() {
    _birdAnimatorController->PlayAnimation(BIRD_IDLE_ANIM_STATE);
    _rockToucher->Deactivate();
    _catTriggerEmitter->Deactivate();
    if (_catDream) _catDream->Hide();
    _catLyingAnimatorController->PlayAnimation(CAT_LYING_ANGRY_ANIM_STATE);
    Play(catAngrySFX);
    co_await Delay(1);
    _catLyingAnimatorController->Hide();
    _catRunningAnimatorController->Show();
    _catRunningAnimatorController->PlayAnimation(CAT_RUNNING_ANIM_STATE);
    Play(catJumpSFX);
    const auto cat = _catRunningAnimatorController->GetObject()->Parent();
    co_await LocalJump(cat, _catJumpPoint1->LocalPosition(), 1, 1, 0.5f);
    // Up on the fence it lies down again, wide awake, its eyes on the bird.
    _catRunningAnimatorController->Hide();
    const auto lying = _catLyingAnimatorController->GetObject();
    lying->SetLocalPosition(_catJumpPoint1->LocalPosition());
    lying->SetLocalAngles(Vec3(0, 180, 0));
    _catLyingAnimatorController->Show();
    _catLyingAnimatorController->PlayAnimation(CAT_LYING_ANGRY_ANIM_STATE);
    _rockToucher->Activate();
  }
};

REGISTER_COMPONENT(Level75Stage5);

}  // namespace pondero
