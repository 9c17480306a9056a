/*
 * Plays a short puzzle in which one drop of the stone decides the outcome. The girl runs in first,
 * and her arrival unlocks the stone and the phone box. Trigger contacts keep two flags saying what
 * the stone hangs over; OnStoneReleased reads them when it is let go and starts either the car's
 * routine, which wins, or the phone box's, which loses. Both routines shut off input and take the
 * stone from its dragger before they move it.
 */
#include "levels/kit/gags.h"

namespace pondero {

// The phone box's phone is broken. The stone dropped on the police car's lights sets off the siren
// and brings the policeman out; dropped on the phone box it only breaks the box.
class Level82Stage3 : public Stage {
  static constexpr auto GIRL_RUN_ANIM_STATE = "WomanRun", GIRL_IDLE_ANIM_STATE = "WomanIdle";
  static constexpr auto GIRL_HAPPY_ANIM_STATE = "WomanHappy";
  static constexpr auto POLICEMAN_WALK_ANIM_STATE = "PoliceWalk";
  static constexpr auto POLICEMAN_IDLE_ANIM_STATE = "PoliceIdle";

  Ref<Object> girl, policeCar, phoneBox, phoneBoxBroken, brokenPhone, stone, policeman, donut;
  Ref<Object> policeBlueCarSiren, policeRedCarSiren, policemanInCar;
  Ref<Character> girlAnimatorController, policemanAnimatorController;
  Ref<Dragger> stoneDragger;
  Ref<TriggerEmitter> policeCarTopTriggerEmitter, phoneBoxTriggerEmitter;
  Ref<Toucher> phoneBoxToucher, policeCarToucher;
  Sound stageStartSFX, stoneHitSirenSFX, policeSirenSFX, policeExitCarSFX, womanHappySFX;
  FIELDS(Stage, girl, policeCar, phoneBox, phoneBoxBroken, brokenPhone, stone, policeman, donut,
         policeBlueCarSiren, policeRedCarSiren, policemanInCar, girlAnimatorController,
         policemanAnimatorController, stoneDragger, policeCarTopTriggerEmitter,
         phoneBoxTriggerEmitter, phoneBoxToucher, policeCarToucher, stageStartSFX, stoneHitSirenSFX,
         policeSirenSFX, policeExitCarSFX, womanHappySFX)

  bool _isStoneDropped = false, _isPhoneBoxOpened = false, _isMistakeTriggered = false;
  bool _isStoneOverCar = false, _isStoneOverPhoneBox = false;

  void Prepare() override {
    girlAnimatorController->PlayAnimation(GIRL_RUN_ANIM_STATE);
    policemanAnimatorController->PlayAnimation(POLICEMAN_IDLE_ANIM_STATE);
  }

  void Setup() override {
    Play(stageStartSFX);
    _isStoneDropped = _isPhoneBoxOpened = _isMistakeTriggered = false;
    _isStoneOverCar = _isStoneOverPhoneBox = false;
    for (const auto& siren : {policeBlueCarSiren, policeRedCarSiren}) {
      siren->Hide();
      siren->SetScale(0);
    }
    donut->SetScale(1);
    policeman->Hide();
    phoneBoxBroken->Hide();
    brokenPhone->Hide();
    On(phoneBoxToucher->onClick, [this] { OnPhoneBoxClicked(); });
    On(stoneDragger->onDragEnded, [this] { OnStoneReleased(); });
    // Let go anywhere but on the car's lights or the working phone box, it wags on its way home.
    RefuseWhenDroppedInVain(*this, stoneDragger);
    Track(policeCarTopTriggerEmitter, _isStoneOverCar);
    Track(phoneBoxTriggerEmitter, _isStoneOverPhoneBox);
    // A knock on the door wakes nobody: he has a doughnut and the radio on.
    On(policeCarToucher->onClick, [this] {
      if (!_isStoneDropped) Refuse(policeCar);
    });
    // Locked until she arrives 1.5 seconds later, so neither ending can start while she is still
    // running. The police car answers taps from the start.
    stoneDragger->Deactivate();
    phoneBoxToucher->Deactivate();
    LocalMove(girl, Vec3(1.1f, 0.46f, 0), 1.5f).SetEase(Ease::Linear).OnComplete([this] {
      girlAnimatorController->PlayAnimation(GIRL_IDLE_ANIM_STATE);
      stoneDragger->Activate();
      phoneBoxToucher->Activate();
    });
  }

  // Whether the stone hangs over an area, from its comings and goings.
  void Track(const Ref<TriggerEmitter>& area, bool& over) {
    // The handlers hold the flag by reference and run long after this call returns, so it must be
    // a member of the stage, never a local of the caller.
    On(area->onTriggerEnter2D, [this, &over](Ref<Collider> col) {
      if (IsStone(col)) over = true;
    });
    On(area->onTriggerExit2D, [this, &over](Ref<Collider> col) {
      if (IsStone(col)) over = false;
    });
  }

  bool IsStone(const Ref<Collider>& col) const {
    return col && col->GetObject() == stoneDragger->GetObject();
  }

  void OnPhoneBoxClicked() {
    if (_isPhoneBoxOpened) return;
    _isPhoneBoxOpened = true;
    brokenPhone->Show();
    // With the area gone, a stone brought here later can no longer break the box.
    phoneBoxTriggerEmitter->GetObject()->Hide();
  }

  void OnStoneReleased() {
    if (_isStoneDropped || _isMistakeTriggered) return;
    // The car is asked first, so it wins if the stone is over both areas. Over neither, no flag is
    // set and the player may try again.
    if (_isStoneOverCar) {
      _isStoneDropped = true;
      StartRoutine(CarSequence());
    } else if (_isStoneOverPhoneBox) {
      _isMistakeTriggered = true;
      StartRoutine(PhoneBoxSequence());
    }
  }

  Routine CarSequence() {
    DisableInputs();
    stoneDragger->Deactivate();
    // Once let go, the stone may be on its way home; that move is called off first, or it would
    // fight with the fall below.
    stoneDragger->CancelResetPositionAnimation(false);
    Play(stoneHitSirenSFX);
    Play(policeSirenSFX);
    LocalMove(stone, Vec3(stone->Position().x, 0.15f, 0), 1.5f).SetEase(Ease::OutBounce);
    co_await Delay(1.5f);
    // Started without waiting for it: Siren never returns, and a co_await here would hold up the
    // policeman for good.
    StartRoutine(Siren());
    co_await Delay(0.5f);
    policemanInCar->Hide();
    donut->Hide();
    policeman->Show();
    Play(policeExitCarSFX);
    policemanAnimatorController->PlayAnimation(POLICEMAN_WALK_ANIM_STATE);
    LocalMove(policeman, Vec3(-0.5f, 0.3f, 0), 1.5f).SetEase(Ease::Linear);
    co_await Delay(1.5f);
    policemanAnimatorController->PlayAnimation(POLICEMAN_IDLE_ANIM_STATE);
    Play(womanHappySFX);
    girlAnimatorController->PlayAnimation(GIRL_HAPPY_ANIM_STATE);
    Complete(1);
  }

  Routine Siren() {
    for (const auto& siren : {policeBlueCarSiren, policeRedCarSiren}) {
      // Both lights are shrunk to nothing before they are shown, so neither flashes at full size.
      siren->SetScale(0);
      siren->Show();
    }
    // Each turn lasts 0.3 seconds, as long as its tweens, so one pair ends as the next begins: red
    // is full at 0.3, blue at 0.6, red again at 0.9.
    for (bool red = true;; red = !red) {
      ScaleTo(red ? policeRedCarSiren : policeBlueCarSiren, 1, 0.3f);
      ScaleTo(red ? policeBlueCarSiren : policeRedCarSiren, 0, 0.3f).SetEase(Ease::InQuad);
      co_await Delay(0.3f);
    }
  }

  Routine PhoneBoxSequence() {
    DisableInputs();
    stoneDragger->Deactivate();
    stoneDragger->CancelResetPositionAnimation(false);
    // Its parent stands at the origin, so the box's place serves as the stone's own.
    LocalMove(stone, phoneBox->Position(), 0.3f).SetEase(Ease::InQuad);
    // As long as the stone's flight, so the box breaks when the stone reaches it.
    co_await Delay(0.3f);
    phoneBox->Hide();
    phoneBoxBroken->Show();
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level82Stage3);

}  // namespace pondero
