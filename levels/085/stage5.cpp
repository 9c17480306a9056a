#include "levels/085/greta_stage.h"

namespace pondero {

// The key releases the spikes over Greta. Pushed under them first, the chest takes the blow; the
// axe only breaks on it.
class Level85Stage5 : public Level85Stage {
  static constexpr auto kGreta = "CustomTag1", kKey = "CustomTag2", kChest = "CustomTag3";
  static constexpr auto kSpot = "CustomTag4", kAxe = "CustomTag5";

  Ref<Character> gretaAnimator;
  Ref<Object> gretaTorch, trapFallRef, lockMask, keyRef1, keyRef2, axeRef1, axeRef2, axeBrokeRef;
  Ref<TriggerEmitter> trapTE, chestTE, lockTE;
  Ref<Dragger> keyDragger, axeDragger;
  Sound axeBreakSFX, keyInsertSFX, spikesHitGretaSFX, spikesHitChestSFX;
  FIELDS(Level85Stage, gretaAnimator, gretaTorch, trapFallRef, lockMask, keyRef1, keyRef2, axeRef1,
         axeRef2, axeBrokeRef, trapTE, chestTE, lockTE, keyDragger, axeDragger, axeBreakSFX,
         keyInsertSFX, spikesHitGretaSFX, spikesHitChestSFX)

  bool gretaDead = false, chestPlaced = false, chestBroken = false;
  // The spikes strike only as they fall: a chest carried up to them where they hang is no blow.
  bool _isFalling = false;

  void Prepare() override { PulseFlame(gretaTorch->Child(0)); }

  static bool DraggedBy(const Ref<Collider>& other, std::string_view tag) {
    const auto dragger = other->GetObject()->Get<Dragger>();
    return other->HasTag(tag) && dragger && dragger->IsDragging();
  }

  void Setup() override {
    On(trapTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!_isFalling) return;
      // The spikes can reach the chest and Greta behind it in one step, in either order.
      if (other->HasTag(kGreta) && !chestPlaced) {
        KillGreta();
      } else if (other->HasTag(kGreta) || other->HasTag(kChest)) {
        BreakTheChest();
      }
    });
    On(chestTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      const auto chest = chestTE->GetObject()->Get<Dragger>();
      if (other->HasTag(kSpot) && chest->IsDragging()) {
        chest->Deactivate();
        chestPlaced = true;
        Move(chestTE, other->GetObject()->Position(), 0.2f);
      } else if (DraggedBy(other, kAxe)) {
        BreakTheAxe();
      }
    });
    On(lockTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (DraggedBy(other, kKey)) LockProcess();
    });
  }

  void KillGreta() {
    Play(spikesHitGretaSFX);
    gretaAnimator->PlayAnimation("CaptainGretaDies");
    gretaDead = true;
    Mistake(0, 1);
  }

  void BreakTheChest() {
    if (chestBroken) return;
    Play(spikesHitChestSFX);
    trapTE->GetObject()->Hide();
    const auto chest = chestTE->GetObject();
    ReplaceWith(chest->Child(0), chest->Child(1));
    chestBroken = true;
  }

  // The axe on the chest decides the stage: nothing more is taken while it breaks.
  void BreakTheAxe() {
    DisableInputs();
    axeDragger->Deactivate();
    const auto axe = axeDragger->GetObject();
    Sequence()
        .Append(Move(axe, axeRef1->Position(), 0.2f))
        .Join(Rotate(axe, axeRef1->Angles(), 0.2f, Turn::Beyond360))
        .Wait(0.15f)
        .Append(Rotate(axe, axeRef2->Angles(), 0.2f))
        .Call([this, axe] {
          Play(axeBreakSFX);
          ReplaceWith(axe->Child(0), axe->Child(1));
        })
        .Append(Move(axe, axeBrokeRef->Position(), 0.3f))
        .Join(Rotate(axe, axeBrokeRef->Angles(), 0.3f))
        .Call([this] { Mistake(0, 0.2f); });
  }

  void LockProcess() {
    DisableInputs();
    keyDragger->Deactivate();
    const auto key = keyDragger->GetObject();
    Sequence()
        .Append(Move(key, keyRef1->Position(), 0.1f))
        .Join(Rotate(key, keyRef1->Angles(), 0.1f))
        .Call([this] { Play(keyInsertSFX); })
        .Wait(0.2f)
        .Call([this, key] {
          if (const auto sprite = key->Get<Sprite>()) {
            sprite->order = 7;
            sprite->sortingLayer = SortingLayer("Stage1");
          }
          lockMask->Show();
        })
        .Append(Move(key, keyRef2->Position(), 0.2f))
        .Wait(0.6f)
        .Call([this] { _isFalling = true; })
        .Append(Move(trapTE, trapFallRef->Position(), 0.4f))
        .Call([this] { StartRoutine(SuccessCheck()); })
        .SetEase(Ease::InQuart);
  }

  Routine SuccessCheck() {
    co_await Delay(0.2f);
    // Spikes in Greta have been reported already.
    if (!IsPlaying()) co_return;
    if (!gretaDead && chestBroken) {
      gretaAnimator->PlayAnimation("CaptainGretaSuccess");
      Complete(1);
    } else {
      Mistake(1, 0.5f);
    }
  }
};

REGISTER_COMPONENT(Level85Stage5);

}  // namespace pondero
