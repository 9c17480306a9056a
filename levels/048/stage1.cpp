/*
 * Runs a two-step assembly in which the body's snap unlocks the limbs. PlaceBody sets _bodyIsReady
 * and shows the four limb places; PlaceLimb then fills them in whatever order and completes the
 * stage at the fourth. Mistakes come from two sides: the snap handlers reject a wrong place, and
 * the trigger handlers report a foreign collider as soon as it touches one. Slots() is the table
 * the methods loop over, tying each limb place to its flag and angle.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The gingerbread man goes together on his tray: the body into its hollow first, then any of the
// four sticks into each arm and leg, where it turns to lie slanted. Other biscuits belong nowhere.
class Level48Stage1 : public Stage {
  Ref<Dragger> bodyDragger;
  Ref<Snapper> bodySnapper;
  Ref<TriggerEmitter> bodyTriggerEmitter;
  Ref<Dragger> limb1Dragger, limb2Dragger, limb3Dragger, limb4Dragger;
  Ref<Snapper> limb1Snapper, limb2Snapper, limb3Snapper, limb4Snapper;
  Ref<TriggerEmitter> leftArmTriggerEmitter, rightArmTriggerEmitter, leftLegTriggerEmitter,
      rightLegTriggerEmitter;
  Ref<Dragger> empty1Dragger, empty2Dragger, empty3Dragger, empty4Dragger, empty5Dragger,
      empty6Dragger;
  Ref<Snapper> empty1Snapper, empty2Snapper, empty3Snapper, empty4Snapper, empty5Snapper,
      empty6Snapper;
  Ref<Collider> bodySnapperCollider, leftArmSnapperCollider, rightArmSnapperCollider,
      leftLegSnapperCollider, rightLegSnapperCollider, bodyCollider, leftArmCollider,
      rightArmCollider, leftLegCollider, rightLegCollider;
  Sound popSFX;
  FIELDS(Stage, bodyDragger, bodySnapper, bodyTriggerEmitter, limb1Dragger, limb2Dragger,
         limb3Dragger, limb4Dragger, limb1Snapper, limb2Snapper, limb3Snapper, limb4Snapper,
         leftArmTriggerEmitter, rightArmTriggerEmitter, leftLegTriggerEmitter,
         rightLegTriggerEmitter, empty1Dragger, empty2Dragger, empty3Dragger, empty4Dragger,
         empty5Dragger, empty6Dragger, empty1Snapper, empty2Snapper, empty3Snapper, empty4Snapper,
         empty5Snapper, empty6Snapper, bodySnapperCollider, leftArmSnapperCollider,
         rightArmSnapperCollider, leftLegSnapperCollider, rightLegSnapperCollider, bodyCollider,
         leftArmCollider, rightArmCollider, leftLegCollider, rightLegCollider, popSFX)

  int _limbsPlacedCount = 0;
  bool _bodyIsReady = false;
  bool _leftArmFilled = false, _rightArmFilled = false, _leftLegFilled = false,
       _rightLegFilled = false;

  // filled points at a member flag, so the state survives although Slots() builds a fresh list on
  // each call.
  struct LimbSlot {
    Ref<TriggerEmitter> slot;
    bool* filled;
    float angle;
  };

  // The sides mirror each other: a stick in either left place is turned to -45, in either right
  // place to 45.
  List<LimbSlot> Slots() {
    return {{leftArmTriggerEmitter, &_leftArmFilled, -45},
            {rightArmTriggerEmitter, &_rightArmFilled, 45},
            {leftLegTriggerEmitter, &_leftLegFilled, -45},
            {rightLegTriggerEmitter, &_rightLegFilled, 45}};
  }

  void Setup() override {
    _limbsPlacedCount = 0;
    _bodyIsReady = _leftArmFilled = _rightArmFilled = _leftLegFilled = _rightLegFilled = false;
    for (const LimbSlot& each : Slots()) each.slot->Hide();
    WaitAndDo(0.5f, [this] { bodySnapperCollider->SetEnabled(true); });
    // A biscuit dragged on across the tray touches place after place: the first one reports.
    On(bodyTriggerEmitter->onTriggerEnter2D, [this](const Ref<Collider>& other) {
      if (IsPlaying() && other != bodySnapperCollider && other != bodyCollider) Mistake(1, 1);
    });
    On(bodySnapper->onSnapped, [this](Ref<TriggerEmitter> slot) { PlaceBody(slot); });
    const Ref<Collider> allowed[] = {bodySnapperCollider,     leftArmSnapperCollider,
                                     rightArmSnapperCollider, leftLegSnapperCollider,
                                     rightLegSnapperCollider, bodyCollider,
                                     leftArmCollider,         rightArmCollider,
                                     leftLegCollider,         rightLegCollider};
    for (const LimbSlot& each : Slots()) {
      // Each handler gets its own copy of the array, since Setup's local one is gone when a touch
      // comes. The body and all four limbs may touch every limb place; whether a stick may stay
      // there is for PlaceLimb to settle.
      On(each.slot->onTriggerEnter2D, [this, allowed](const Ref<Collider>& other) {
        if (IsPlaying() && std::ranges::find(allowed, other) == std::end(allowed)) Mistake(1, 1);
      });
    }
    for (const auto& [limb, dragger] :
         {std::pair{limb1Snapper, limb1Dragger}, std::pair{limb2Snapper, limb2Dragger},
          std::pair{limb3Snapper, limb3Dragger}, std::pair{limb4Snapper, limb4Dragger}}) {
      On(limb->onSnapped, [this, dragger](Ref<TriggerEmitter> slot) { PlaceLimb(dragger, slot); });
    }
  }

  void PlaceBody(const Ref<TriggerEmitter>& slot) {
    if (slot != bodyTriggerEmitter) return Mistake(1, 1);
    // Dragging is switched off at once, so the body can't be pulled out again before the limb
    // places appear half a second later.
    bodyDragger->SetEnabled(false);
    _bodyIsReady = true;
    Play(popSFX);
    bodySnapperCollider->SetEnabled(false);
    WaitAndDo(0.5f, [this] {
      for (const LimbSlot& each : Slots()) each.slot->Show();
    });
  }

  // Takes any of the sticks for any free place. A stick snapped before the body is in, or onto a
  // filled place, is passed over without a mistake; a place that is none of the four falls through
  // the loop to Mistake.
  void PlaceLimb(const Ref<Dragger>& limb, const Ref<TriggerEmitter>& slot) {
    if (!_bodyIsReady) return;
    for (const LimbSlot& each : Slots()) {
      if (each.slot != slot) continue;
      if (*each.filled) return;
      *each.filled = true;
      limb->SetAngles({0, 0, each.angle});
      ++_limbsPlacedCount;
      limb->SetEnabled(false);
      Play(popSFX);
      // Each place counts once, thanks to its flag, so 4 means that both arms and both legs are
      // filled.
      if (_limbsPlacedCount == 4) Complete(0.5f);
      return;
    }
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level48Stage1);

}  // namespace pondero
