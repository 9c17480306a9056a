#include "levels/095/laptop_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The laptop is wet. A fire dries it, if the window was opened before the fourth log is laid;
// then the laptop goes beside the fire, not into it.
class Level95Stage2 : public Level95LaptopStage {
  static constexpr auto QUILL_IDLE_ANIM_STATE = "DrQuillIdle2",
                        QUILL_IDLE3_ANIM_STATE = "DrQuillIdle5",
                        QUILL_HAPPY_ANIM_STATE = "DrQuillHappy",
                        QUILL_FALLS_ANIM_STATE = "DrQuillFalls";
  static constexpr int kLogsForFire = 4;
  // Where the laptop's middle lies once it is down on the floor by the wall.
  static constexpr float kFloorBack = -1.55f;

  Ref<Character> quillAnimatorController;
  Ref<Object> laptop, fire, window, windowOpen, wood1, wood2, wood3, wood4;
  // His wish: the window open on a fire burning well, the laptop beside it. It goes once it is.
  OptionalRef<Object> wish;
  Ref<Dragger> wood1Dragger, wood2Dragger, wood3Dragger, wood4Dragger;
  Ref<Object> wood1Fireplace, wood2Fireplace, wood3Fireplace, wood4Fireplace;
  Ref<Object> windEffect, smokesEffect, smokeFireEffect, explosionEffect, waterEffect;
  Ref<Dragger> laptopDragger;
  Ref<Toucher> windowToucher;
  Ref<TriggerEmitter> fireplaceTriggerEmitter, laptopWarningTriggerEmitter;
  Sound windowOpenSFX, windGustSFX, woodPlaceSFX, fireIgniteSFX, smokeReleaseSFX, quillCoughSFX,
      quillFallSFX, laptopExplosionSFX, quillHappySFX;
  FIELDS(Level95LaptopStage, quillAnimatorController, laptop, fire, window, windowOpen, wish, wood1,
         wood2, wood3, wood4, wood1Dragger, wood2Dragger, wood3Dragger, wood4Dragger,
         wood1Fireplace, wood2Fireplace, wood3Fireplace, wood4Fireplace, windEffect, smokesEffect,
         smokeFireEffect, explosionEffect, waterEffect, laptopDragger, windowToucher,
         fireplaceTriggerEmitter, laptopWarningTriggerEmitter, windowOpenSFX, windGustSFX,
         woodPlaceSFX, fireIgniteSFX, smokeReleaseSFX, quillCoughSFX, quillFallSFX,
         laptopExplosionSFX, quillHappySFX)

  Ref<Object> _laptopParent;
  bool _isWindowOpen = false, _isFireStarted = false, _isLaptopWarmed = false,
       _isMistakeTriggered = false;
  int _woodCount = 0;
  bool _isLaptopOverFireplace = false, _isLaptopOverWarming = false;

  void Prepare() override {
    quillAnimatorController->PlayAnimation(QUILL_IDLE_ANIM_STATE);
    for (const auto& thing :
         {windowOpen, windEffect, fire, smokesEffect, smokeFireEffect, explosionEffect})
      thing->Hide();
    laptopDragger->Deactivate();
  }

  void Setup() override {
    _isWindowOpen = _isFireStarted = _isLaptopWarmed = _isMistakeTriggered = false;
    _isLaptopOverFireplace = _isLaptopOverWarming = false;
    _woodCount = 0;
    On(windowToucher->onClick, [this] { OnWindowClicked(); });
    On(laptopDragger->onDragStarted, [this] { OnLaptopDragStarted(); });
    On(laptopDragger->onDragEnded, [this] { OnLaptopDragEnded(); });
    On(fireplaceTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFireplaceTriggered(other); });
    On(fireplaceTriggerEmitter->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other == ColliderOf(laptopDragger)) _isLaptopOverFireplace = false;
    });
    TrackOver(laptopWarningTriggerEmitter, ColliderOf(laptopDragger), _isLaptopOverWarming);
    // The wet laptop wags until there is a fire to dry it; a log let go elsewhere slides home.
    On(laptop->Get<Toucher>()->onPress, [this] {
      if (!laptopDragger->IsActive() && !_isLaptopWarmed && !_isMistakeTriggered) Refuse(laptop);
    });
    for (const auto& log : Logs()) RefuseWhenDroppedInVain(*this, log);
    // Let go in the air neither over the fire nor beside it, the laptop drops onto the floor.
    DropToGroundWhenLetGo(*this, laptopDragger, kFloorBack);
  }

  std::array<Ref<Dragger>, 4> Logs() const {
    return {wood1Dragger, wood2Dragger, wood3Dragger, wood4Dragger};
  }

  void OnWindowClicked() {
    if (_isWindowOpen) return;
    _isWindowOpen = true;
    StartRoutine(OpenWindowCoroutine());
  }

  Routine OpenWindowCoroutine() {
    windowToucher->Deactivate();
    Play(windowOpenSFX);
    Play(windGustSFX);
    window->Hide();
    windowOpen->Show();
    windEffect->Show();
    ScaleTo(windEffect, 1, 0.5f).From(0.0f).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);
  }

  void OnFireplaceTriggered(const Ref<Collider>& other) {
    if (_isMistakeTriggered) return;
    const std::array<Ref<Object>, 4> loose{wood1, wood2, wood3, wood4};
    const std::array<Ref<Object>, 4> laid{wood1Fireplace, wood2Fireplace, wood3Fireplace,
                                          wood4Fireplace};
    for (size_t i = 0; i < loose.size(); ++i) {
      // One let go beside the fireplace slides home across it: only a log in hand is laid.
      if (other->GetObject() != loose[i] || _isFireStarted || !Logs()[i]->IsDragging()) continue;
      Play(woodPlaceSFX);
      ++_woodCount;
      laid[i]->Show();
      Logs()[i]->Deactivate();
      loose[i]->Hide();
      if (_woodCount >= kLogsForFire) StartRoutine(StartFireCoroutine());
    }
    if (other == ColliderOf(laptopDragger)) _isLaptopOverFireplace = true;
  }

  Routine StartFireCoroutine() {
    if (!_isWindowOpen) {
      _isMistakeTriggered = true;
      StartRoutine(SmokeFilledRoomCoroutine());
      co_return;
    }
    _isFireStarted = true;
    for (const auto& log : Logs()) log->Deactivate();
    co_await Delay(0.3f);

    Play(fireIgniteSFX);
    fire->Show();
    // Flames that stay inside the firebox's mouth, so the hearth beside them is plainly clear.
    ScaleTo(fire, 0.32f, 0.5f).From(0.0f).SetEase(Ease::OutBack);
    co_await Delay(0.5f);

    laptopDragger->Activate();
  }

  Routine SmokeFilledRoomCoroutine() {
    DisableInputs();
    for (const auto& log : Logs()) log->Deactivate();
    fire->Show();
    ScaleTo(fire, 0.45f, 0.3f).From(0.0f).SetEase(Ease::OutBack);
    co_await Delay(1);

    Play(smokeReleaseSFX);
    smokeFireEffect->Show();
    ScaleTo(smokeFireEffect, 1, 1).From(0.0f).SetEase(Ease::OutQuad);
    co_await Delay(1);

    Play(smokeReleaseSFX);
    smokesEffect->Show();
    ScaleTo(smokesEffect, 1, 1.5f).From(0.0f).SetEase(Ease::OutQuad);
    co_await Delay(1);

    Play(quillCoughSFX);
    Play(quillFallSFX);
    quillAnimatorController->PlayAnimation(QUILL_FALLS_ANIM_STATE);
    Mistake(0, 1);
  }

  void OnLaptopDragStarted() {
    _laptopParent = laptop->Parent();
    laptop->SetParent(GetObject());
  }

  void OnLaptopDragEnded() {
    if (_isLaptopWarmed || _isMistakeTriggered || !_isFireStarted) {
      laptop->SetParent(_laptopParent);
      laptopDragger->ResetPosition(true, true);
      return;
    }
    if (_isLaptopOverFireplace) {
      _isMistakeTriggered = true;
      laptop->SetParent(GetObject());
      StartRoutine(LaptopBurnsCoroutine());
    } else if (_isLaptopOverWarming) {
      _isLaptopWarmed = true;
      laptop->SetParent(GetObject());
      StartRoutine(WarmLaptopCoroutine());
    }
  }

  Routine LaptopBurnsCoroutine() {
    DisableInputs();
    laptopDragger->Deactivate();
    LocalMove(laptop, Vec3{-1.55f, -0.45f, 0}, 0.3f).SetEase(Ease::InQuad);
    co_await Delay(0.3f);

    Tint(laptop->Get<Sprite>(), Color{1, 0, 0, 1}, 1.5f);
    co_await Delay(1.5f);

    Explode(explosionEffect, 0.3f, laptopExplosionSFX);
    co_await Delay(0.5f);

    quillAnimatorController->PlayAnimation(QUILL_IDLE3_ANIM_STATE);
    Mistake(0, 1);
  }

  Routine WarmLaptopCoroutine() {
    DisableInputs();
    laptopDragger->Deactivate();
    // It settles on the hearth on the side of the fire where it was let go.
    const float side = laptop->LocalPosition().x < fire->LocalPosition().x ? -2.25f : -0.72f;
    LocalMove(laptop, Vec3{side, -0.22f, 0}, 0.5f).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);
    if (wish) wish->Hide();

    // Warmed through, not scorched: a glow, not the red of the laptop that went into the flames.
    Tint(laptop->Get<Sprite>(), Color{1, 0.85f, 0.7f, 1}, 6);
    ScaleTo(waterEffect, 0, 1.5f);
    // The draught has cleared the smoke; its swirl dies down clear of the window and Dr Quill.
    ScaleTo(windEffect, 0, 1.5f);
    co_await Delay(1.5f);

    Play(quillHappySFX);
    quillAnimatorController->PlayAnimation(QUILL_HAPPY_ANIM_STATE);
    Complete(1);
  }
};

REGISTER_COMPONENT(Level95Stage2);

}  // namespace pondero
