#include "levels/072/timed_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He choked on a sausage. The bowl and the pencil at his mouth make a plunger; pushed in and pulled
// out, it brings the sausage up.
class Level72Stage1 : public Level72Stage {
  Ref<Character> manAnimator;
  Ref<Swiper> pumpSwiper;
  Ref<Dragger> bowlDragger, pencilDragger;
  Ref<Toucher> pencilToucher;
  Ref<TriggerEmitter> manMouthTE;
  Ref<Object> pumpAnchor, pumpsPencil, sausage, sausageLastRef, pumpLastRef;
  Sound bowlPlaceSFX, pencilPlaceSFX, pumpSuckSFX, pumpInhaleSFX;
  FIELDS(Level72Stage, manAnimator, pumpSwiper, bowlDragger, pencilDragger, pencilToucher,
         manMouthTE, pumpAnchor, pumpsPencil, sausage, sausageLastRef, pumpLastRef, bowlPlaceSFX,
         pencilPlaceSFX, pumpSuckSFX, pumpInhaleSFX)

  bool _pencilIn = false, _pumpedIn = false;

  void Prepare() override {
    manAnimator->PlayAnimation("ManIdle");
    StartRoutine(FailCounter());
  }

  void Setup() override {
    // Alone, the pencil is no use at his mouth: it waits for the bowl.
    On(pencilToucher->onPress, [this] {
      if (!pencilDragger->IsActive()) Refuse(pencilToucher->GetObject());
    });
    On(pumpSwiper->swipeOptions[0].onSwiped, [this] { PumpOut(); });
    On(pumpSwiper->swipeOptions[1].onSwiped, [this] { PumpIn(); });
    On(manMouthTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsDraggedWithTag(other, "CustomTag1")) {
        PlaceBowl();
      } else if (IsDraggedWithTag(other, "CustomTag2")) {
        PlacePencil();
      }
    });
  }

  void PlaceBowl() {
    Play(bowlPlaceSFX);
    bowlDragger->Deactivate();
    pencilDragger->Activate();
    bowlDragger->Hide();
    pumpAnchor->Show();
  }

  void PlacePencil() {
    Play(pencilPlaceSFX);
    pencilDragger->Deactivate();
    pencilDragger->Hide();
    pumpsPencil->Show();
    _pencilIn = true;
  }

  // The bowl alone is no plunger: it wags until the pencil is in it, and pulling comes after
  // pushing.
  void PumpIn() {
    if (!_pencilIn) {
      Refuse(pumpAnchor);
      return;
    }
    if (_pumpedIn) return;
    _pumpedIn = true;
    ScaleY(pumpAnchor, 0.8f, 0.2f);
  }

  void PumpOut() {
    if (!_pumpedIn) {
      Refuse(pumpAnchor);
      return;
    }
    DisableInputs();
    Decided();
    pumpAnchor->Get<Swiper>()->Deactivate();
    Sequence()
        .Append(ScaleY(pumpAnchor, 1, 0.2f))
        .Call([this] {
          Play(pumpSuckSFX);
          Play(pumpInhaleSFX);
          sausage->Show();
          manAnimator->PlayAnimation("ManWakesUp");
          pumpAnchor->SetParent(pumpLastRef);
        })
        .Append(Move(sausage, sausageLastRef, 0.15f))
        .Join(Rotate(sausage, sausageLastRef->Angles(), 0.15f))
        .Join(LocalMove(pumpAnchor, Vec3{}, 0.15f))
        .Wait(0.8f)
        .Call([this] { Complete(1); });
  }
};

REGISTER_COMPONENT(Level72Stage1);

}  // namespace pondero
