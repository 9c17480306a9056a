/*
 * Leads the player through a fixed chain: snapping the machine into place frees the plug, plugging
 * it into the wheel frees the hamster, and putting the hamster in the wheel completes the stage.
 * Each step activates the dragger that the next one needs. The lever can be pulled throughout, and
 * the two flags decide whether a pull merely flips it or also sends a shock down the cable.
 * LateUpdate keeps the cord stretched to the plug wherever it is dragged.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The hamster behind the machine has chewed through the mains, so it can supply the power itself.
class Level6Stage3 : public Stage {
  static constexpr auto kPlug = "CustomTag1", kHamster = "CustomTag2";

  Ref<Dragger> machineDragger, hamsterDragger, cableSocketDragger;
  Ref<TriggerEmitter> hamsterWheelTriggerEmitter;
  Ref<Toucher> leverToucher, hamsterToucher;
  Ref<Snapper> machineSnapper;
  Ref<TweenAnimation> wheelCircleTweenAnimation;
  Ref<EdgeCollider> cablePath;
  Picture hamsterBurnedSprite, hamsterIdleSprite;
  Ref<Object> leverOn, leverOff, cableSocket, cableHamsterWheel, cord;
  Ref<Object> runningHamster, electric, washingClothes;
  Sound hamsterSqueakFunny2SFX, plugInCableSFX, hamsterSqueakFunnySFX, leverSwitchSFX;
  FIELDS(Stage, machineDragger, hamsterDragger, cableSocketDragger, hamsterWheelTriggerEmitter,
         leverToucher, hamsterToucher, machineSnapper, wheelCircleTweenAnimation, cablePath,
         hamsterBurnedSprite, hamsterIdleSprite, leverOn, leverOff, cableSocket, cableHamsterWheel,
         cord, runningHamster, electric, washingClothes, hamsterSqueakFunny2SFX, plugInCableSFX,
         hamsterSqueakFunnySFX, leverSwitchSFX)

  bool _isHamsterVisible = false;
  // Together with _isHamsterVisible this marks the span in which the lever is harmful: after the
  // machine has snapped, before the plug is in the wheel.
  bool _isCableWheelPlugged = false;
  Tween _fidget;

  void Setup() override {
    On(machineSnapper->onSnapped, [this] {
      Play(hamsterSqueakFunny2SFX);
      _isHamsterVisible = true;
      cableSocketDragger->Activate();
    });
    OnDraggedInto(hamsterWheelTriggerEmitter, kPlug, [this] { PlugIn(); });
    OnDraggedInto(hamsterWheelTriggerEmitter, kHamster, [this] { StartRunning(); });
    On(leverToucher->onPress, [this] { PullLever(); });
    On(hamsterToucher->onPress, [this] { Fidget(); });
    RefuseWhenDroppedInVain(*this, cableSocketDragger);
    RefuseWhenDroppedInVain(*this, hamsterDragger);

    ReplaceWith(leverOn, leverOff);
    runningHamster->Hide();
    hamsterDragger->Get<Sprite>()->image = hamsterIdleSprite;
    // Both draggers start switched off; PlugIn activates this one, and the machine's snap the
    // other.
    hamsterDragger->Deactivate();
    cableSocketDragger->Deactivate();
  }

  // The cord is one unit long, and stretches from the machine to its plug.
  void LateUpdate() override {
    LookAt2D(cord, cableSocket->Position());
    // The scale along x equals the distance in units: a cord at (0, 0) with its plug at (3, 4)
    // gets 5. XY() leaves depth out, so a plug lying on another layer does not lengthen the cord.
    // This runs in LateUpdate so that it follows the plug's movement in the same frame.
    cord->SetScale({Distance(cord->Position().XY(), cableSocket->Position().XY()), 1, 1});
  }

  // Until the wheel has power to give, the hamster only squeaks and fidgets where it sits.
  void Fidget() {
    // An active dragger means that PlugIn has run, and from then on a press is the start of a
    // drag.
    if (hamsterDragger->IsActive() || _fidget.IsActive()) return;
    Play(hamsterSqueakFunny2SFX);
    _fidget = Shake(hamsterDragger, 0.3f, {0.05f, 0});
  }

  void PlugIn() {
    Play(plugInCableSFX);
    ReplaceWith(cableSocket, cableHamsterWheel);
    cord->Hide();
    hamsterDragger->Get<Sprite>()->order = 50;
    hamsterDragger->Activate();
    _isCableWheelPlugged = true;
  }

  void StartRunning() {
    Play(hamsterSqueakFunnySFX);
    hamsterDragger->CancelDrag(true);
    ReplaceWith(hamsterDragger, runningHamster);
    wheelCircleTweenAnimation->Restart();
    // Linear easing keeps the speed even from one loop to the next. With the delay of 1 second,
    // the clothes have turned for 1 second when the 2 seconds given to Complete are over.
    RotateBy(washingClothes, 359, 2).SetEase(Ease::Linear).SetDelay(1).SetLoops(kForever);
    Complete(2);
  }

  void PullLever() {
    Play(leverSwitchSFX);
    ReplaceWith(leverOff, leverOn);
    // The lever springs back after a second, whether or not the pull caused a shock.
    WaitAndDo(1, [this] { ReplaceWith(leverOn, leverOff); });
    if (_isHamsterVisible && !_isCableWheelPlugged) StartRoutine(Electrocute());
  }

  Routine Electrocute() {
    // The 2 seconds leave room for the whole gag: 1 for the spark's trip and 0.3 for the shake.
    Mistake(1, 2);
    const List<Vec3> cable = cablePath->WorldPoints();
    // Puts the spark at the start of the cable before showing it, so it does not flash up where it
    // was last. The path must have at least one point.
    electric->SetPosition(cable.front());
    electric->Show();
    co_await FollowPath(electric, cable, 1).SetEase(Ease::Linear);
    electric->Hide();
    // Not awaited, so the burned picture appears as the shaking begins.
    Shake(hamsterDragger, 0.3f, 0.1f);
    hamsterDragger->Get<Sprite>()->image = hamsterBurnedSprite;
  }
};

REGISTER_COMPONENT(Level6Stage3);

}  // namespace pondero
