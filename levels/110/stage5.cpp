#include "levels/110/squeak.h"

namespace pondero {

// A mouse with a spoon and two more face Pippa, who only guards herself with hers: she strikes and
// loses. All the food from the cabinet piled on the tray over the mice is too much for it, and the
// tray comes down on them.
class Level110Stage5 : public Stage {
 public:
  struct FoodInfo {
    Ref<pondero::Snapper> Snapper;
    OptionalRef<pondero::Snapper> FoodToBeActivated;
    bool ActiveAtStart = true;
    RECORD_FIELDS(Snapper, FoodToBeActivated, ActiveAtStart)
  };

 private:
  static constexpr auto PIPPA_SPOON_FALL_ANIM_STATE = "PippaSpoonFall";
  static constexpr auto PIPPA_SPOON_GUARD_ANIM_STATE = "PippaSpoonGuard";
  static constexpr auto PIPPA_SPOON_HAPPY_ANIM_STATE = "PippaSpoonHappy";
  static constexpr auto PIPPA_SPOON_HIT_ANIM_STATE = "PippaSpoonHit";
  static constexpr auto MOUSE_STAND_IDLE_ANIM_STATE = "MouseStandIdle";
  static constexpr auto MOUSE_STAND_CRUSH_ANIM_STATE = "MouseStandCrush";
  static constexpr auto MOUSE_STAND_CRUSH_SPOON_ANIM_STATE = "MouseStandCrushSpoon";
  static constexpr auto MOUSE_STAND_SPOON_ANIM_STATE = "MouseStandSpoon";
  static constexpr auto MOUSE_STAND_HIT_SPOON_ANIM_STATE = "MouseStandHitSpoon";

  Sound mouseSqueakSFX, cupboardOpenSFX, swishSFX, cartoonPunchSFX, popSFX, cartoonShakeSFX,
      crashDebrisSFX;
  Ref<Character> _pippaAnimatorController, _mouse1AnimatorController, _mouse2AnimatorController,
      _mouse3AnimatorController;
  Ref<Toucher> _cabinetToucher, _pippaToucher;
  Ref<Object> _cabinetOpen;
  Ref<Collider> _cabinetCollider2D;
  Ref<Object> _tray, _trayFoodContainer, _trayFallPoint, _trayWobble;
  Ref<SortingGroup> _mouse1SortingGroup;
  List<FoodInfo> _foodInfos;
  // Tapped, a mouse only squeaks.
  List<Ref<Toucher>> _miceTouchers;
  // Her wish for the mice under a tray, over her head until it comes true.
  Ref<Object> _thought;
  FIELDS(Stage, mouseSqueakSFX, cupboardOpenSFX, swishSFX, cartoonPunchSFX, popSFX, cartoonShakeSFX,
         crashDebrisSFX, _pippaAnimatorController, _mouse1AnimatorController,
         _mouse2AnimatorController, _mouse3AnimatorController, _cabinetToucher, _pippaToucher,
         _cabinetOpen, _cabinetCollider2D, _tray, _trayFoodContainer, _trayFallPoint, _trayWobble,
         _mouse1SortingGroup, _foodInfos, _miceTouchers, _thought)

  int _snappedFoodCount = 0;

  void Prepare() override {
    _cabinetOpen->Hide();
    _thought->Show();
    _mouse1SortingGroup->SetEnabled(false);
    _pippaAnimatorController->PlayAnimation(PIPPA_SPOON_GUARD_ANIM_STATE);
    _mouse1AnimatorController->PlayAnimation(MOUSE_STAND_SPOON_ANIM_STATE);
    _mouse2AnimatorController->PlayAnimation(MOUSE_STAND_IDLE_ANIM_STATE);
    _mouse3AnimatorController->PlayAnimation(MOUSE_STAND_IDLE_ANIM_STATE);
  }

  void Setup() override {
    Play(mouseSqueakSFX);
    SqueakWhenPressed(*this, _miceTouchers, mouseSqueakSFX);
    On(_cabinetToucher->onPress, [this] { OnCabinetTouch(); });
    On(_pippaToucher->onPress, [this] { StartRoutine(OnPippaTouch()); });
    for (int i = 0; i < _foodInfos.Count(); ++i) {
      const auto dragger = _foodInfos[i].Snapper->GetDragger();
      if (_foodInfos[i].ActiveAtStart)
        dragger->Activate();
      else
        dragger->Deactivate();
      On(_foodInfos[i].Snapper->onSnapped, [this, i] { OnAnyFoodSnapped(i); });
      RefuseWhenDroppedInVain(*this, dragger);
      // A piece still held under another wags when pressed.
      if (const auto toucher = dragger->Get<Toucher>()) {
        On(toucher->onPress, [dragger] {
          if (!dragger->IsActive()) Refuse(dragger);
        });
      }
    }
  }

  void OnCabinetTouch() {
    _cabinetToucher->Deactivate();
    _cabinetCollider2D->SetEnabled(false);
    Play(cupboardOpenSFX);
    _cabinetOpen->Show();
  }

  void OnAnyFoodSnapped(int index) {
    const auto& food = _foodInfos[index];
    food.Snapper->SetParent(_trayFoodContainer);
    Play(popSFX);
    if (food.FoodToBeActivated) food.FoodToBeActivated->GetDragger()->Activate();
    ++_snappedFoodCount;
    if (_snappedFoodCount == _foodInfos.Count()) StartRoutine(TrayFalls());
  }

  // The last piece decides the stage: a tap on Pippa while the tray comes down no longer loses it.
  Routine TrayFalls() {
    DisableInputs();
    co_await Delay(0.5f);
    Play(cartoonShakeSFX);
    co_await Shake(_tray, 0.5f, 0.1f, {.vibrato = 50, .randomness = 90});
    co_await Delay(0.25f);
    Play(crashDebrisSFX);
    // The fall point's parent stands at the origin, so its local height is the world's.
    co_await MoveY(_tray, _trayFallPoint->LocalPosition().y, 0.1f);
    _trayWobble->Hide();
    _mouse1AnimatorController->PlayAnimation(MOUSE_STAND_CRUSH_SPOON_ANIM_STATE);
    _mouse2AnimatorController->PlayAnimation(MOUSE_STAND_CRUSH_ANIM_STATE);
    _mouse3AnimatorController->PlayAnimation(MOUSE_STAND_CRUSH_ANIM_STATE);
    co_await Delay(0.5f);
    _thought->Hide();
    _pippaAnimatorController->PlayAnimation(PIPPA_SPOON_HAPPY_ANIM_STATE);
    Complete(1);
  }

  Routine OnPippaTouch() {
    DisableInputs();
    Play(swishSFX);
    _pippaAnimatorController->PlayAnimation(PIPPA_SPOON_HIT_ANIM_STATE);
    co_await Delay(0.5f);
    _mouse1SortingGroup->SetEnabled(true);
    MoveBy(_mouse1AnimatorController->GetObject()->Parent()->Parent(), Vec3{-1, 0, 0}, 0.2f);
    Play(cartoonPunchSFX);
    _mouse1AnimatorController->PlayAnimation(MOUSE_STAND_HIT_SPOON_ANIM_STATE);
    co_await Delay(0.6f);
    co_await Shake(_pippaAnimatorController, 0.5f, 0.1f, {.vibrato = 50, .randomness = 90});
    _pippaAnimatorController->PlayAnimation(PIPPA_SPOON_FALL_ANIM_STATE);
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level110Stage5);

}  // namespace pondero
