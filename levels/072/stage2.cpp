#include "levels/072/timed_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He has fainted. The iron on his bare chest, plugged in twice, shocks him awake; plugged in over
// his t-shirt, it only burns him.
class Level72Stage2 : public Level72Stage {
  Ref<Character> manAnimator;
  Ref<Dragger> tshirtDragger, ironDragger, ironCableDragger, ironCableDraggerLong;
  Ref<TriggerEmitter> manBodyTE, socketTE;
  Ref<Toucher> plugToucher;
  Ref<Object> tshirtOutRef, ironTorsoRef, plugCableRef, unplugCableRef, ironDownRef;
  Sound ironPlaceSFX, ironWorkSFX, ironBurnSFX, manWakeSFX;
  FIELDS(Level72Stage, manAnimator, tshirtDragger, ironDragger, ironCableDragger,
         ironCableDraggerLong, manBodyTE, socketTE, plugToucher, tshirtOutRef, ironTorsoRef,
         plugCableRef, unplugCableRef, ironDownRef, ironPlaceSFX, ironWorkSFX, ironBurnSFX,
         manWakeSFX)

  bool tshirtRemoved = false;
  int plugCableCounter = 0;
  // The iron's first parent and its plug's place on it, so that it can be set down, plug and all,
  // once he is awake.
  Ref<Object> ironParent;
  Vec3 plugHome;

  void Prepare() override {
    manAnimator->PlayAnimation("Man2Idle");
    StartRoutine(FailCounter());
  }

  void Setup() override {
    ironParent = ironDragger->Parent();
    plugHome = ironCableDragger->LocalPosition();
    On(manBodyTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsDraggedWithTag(other, "CustomTag1")) IronProcess();
    });
    On(manBodyTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (IsDraggedWithTag(other, "CustomTag2")) RemoveTshirt();
    });
    On(socketTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsDraggedWithTag(other, "CustomTag3")) PlugTheCable();
    });
    On(socketTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (IsDraggedWithTag(other, "CustomTag4")) UnPlugTheCable();
    });
    // Until the iron is on him, its plug stays with it.
    On(plugToucher->onPress, [this] {
      if (!ironCableDragger->IsActive() && !ironDragger->IsDragging())
        Refuse(plugToucher->GetObject());
    });
    On(tshirtDragger->onDragStarted, [this] {
      manAnimator->PlayAnimation("Man2Shirtless");
      tshirtDragger->Child(0)->Show();
    });
    On(tshirtDragger->onDragEnded, [this] {
      if (tshirtRemoved) return;
      manAnimator->PlayAnimation("Man2Idle");
      tshirtDragger->Child(0)->Hide();
    });
  }

  void RemoveTshirt() {
    tshirtRemoved = true;
    tshirtDragger->Deactivate();
    tshirtDragger->SetParent(tshirtOutRef);
    LocalMove(tshirtDragger, Vec3{}, 0.2f);
  }

  void IronProcess() {
    Play(ironPlaceSFX);
    ironDragger->Deactivate();
    ironDragger->Get<BoxCollider>()->SetEnabled(false);
    ironDragger->SetParent(ironTorsoRef);
    LocalMove(ironDragger, Vec3{}, 0.2f);
    // Set down smaller, so that his face and arms still show around it.
    ScaleTo(ironDragger, 0.75f, 0.2f);
    ironCableDragger->Activate();
  }

  // Moves a cable end to its new place, where it may be picked up again.
  void MoveCableEnd(const Ref<Dragger>& end, const Ref<Object>& place) {
    end->SetParent(place);
    LocalMove(end, Vec3{}, 0.2f).OnComplete([end] {
      end->UpdateAutoResetPosition();
      end->Activate();
    });
  }

  void PlugTheCable() {
    ironCableDragger->Deactivate();
    ironCableDragger->Hide();
    ironCableDraggerLong->Show();
    MoveCableEnd(ironCableDraggerLong, plugCableRef);
    if (!tshirtRemoved) {
      ShockBurn();
      return;
    }
    ++plugCableCounter;
    Shock();
    if (plugCableCounter == 2) {
      DisableInputs();
      Decided();
      Complete(2);
    }
  }

  void UnPlugTheCable() {
    ironCableDraggerLong->Deactivate();
    ironCableDragger->Show();
    ironCableDraggerLong->Hide();
    MoveCableEnd(ironCableDragger, unplugCableRef);
  }

  void Shock() {
    const bool awake = plugCableCounter >= 2;
    Sequence()
        .Call([this] {
          Play(ironWorkSFX);
          manAnimator->PlayAnimation("Man2Shock");
        })
        .Wait(1.2f)
        .Call([this, awake] {
          if (!awake) {
            manAnimator->PlayAnimation("Man2Shirtless");
            return;
          }
          Play(manWakeSFX);
          manAnimator->PlayAnimation("Man2Awake");
          SetIronDown();
        });
  }

  // Awake, he sits up and the iron, unplugged, slides off his chest onto the floor beside him:
  // nothing dark lies over him, and what woke him still shows.
  void SetIronDown() {
    ironCableDraggerLong->Hide();
    ironCableDragger->Deactivate();
    ironCableDragger->SetParent(ironDragger);
    ironCableDragger->SetLocalPosition(plugHome);
    ironCableDragger->Show();
    ironDragger->SetParent(ironParent);
    Move(ironDragger, ironDownRef->Position(), 0.4f).SetEase(Ease::OutQuad);
  }

  void ShockBurn() {
    DisableInputs();
    Decided();
    Sequence()
        .Call([this] {
          Play(ironBurnSFX);
          manAnimator->PlayAnimation("Man2Burned");
        })
        .Wait(1.2f)
        .Call([this] {
          manAnimator->PlayAnimation("Man2Idle");
          Mistake(0);
        });
  }
};

REGISTER_COMPONENT(Level72Stage2);

}  // namespace pondero
