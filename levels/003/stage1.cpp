#include "levels/003/nursery_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He wants neither toys nor milk, only the pacifier on the bottle: it can be taken off, and it
// pops off by itself when the bottle is put back down.
class Level3Stage1 : public Level3NurseryStage {
  static constexpr auto kBottle = "CustomTag2", kPacifier = "CustomTag3";

  Ref<Dragger> babbyBottleDragger, bearToyDragger, pacifierDragger;
  Ref<Object> glass, brokenGlass, bottlePacifier, pacifierImageTransform;
  Ref<Object> babbyBottleThrowRef, bearToyStartRef, babbyBottleStartRef, pacifierRef, mouthRef;
  Sound slurpSipSFX, swishSFX, windowBreakGlassSFX, popSFX;
  FIELDS(Level3NurseryStage, babbyBottleDragger, bearToyDragger, pacifierDragger, glass,
         brokenGlass, bottlePacifier, pacifierImageTransform, babbyBottleThrowRef, bearToyStartRef,
         babbyBottleStartRef, pacifierRef, mouthRef, slurpSipSFX, swishSFX, windowBreakGlassSFX,
         popSFX)

  bool _isPacifierReleased = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {babbyBottleDragger, bearToyDragger, pacifierDragger, cubeToyDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(babyCrySFX);
    OnDraggedInto(babbyTE, kToy, [this](auto toy) {
      Play(swishSFX);
      Mistake(0, kTantrumSeconds);
      BabyThrowProcess(toy, toyThrowRef);
    });
    OnDraggedInto(babbyTE, kBottle, [this](auto bottle) { StartRoutine(BabyDrinkMilk(bottle)); });
    // The pacifier on the bottle rides along when the bottle is dragged, so it counts only when
    // it is the thing in hand: its own dragger is the one asked.
    OnDraggedInto(babbyTE, kPacifier, [this](const Ref<Collider>& pacifier) {
      StartRoutine(UsePacifier(pacifier->GetInParent<Dragger>()));
    });
    // The pacifier on the bottle, picked up and let go by itself, pops off the same way. Taken
    // off the bottle on its way home, it is in the hand, and stays there as the bottle arrives.
    for (const Ref<Dragger>& thing : {babbyBottleDragger, pacifierImageTransform->Get<Dragger>()}) {
      On(thing->onPositionReset, [this] {
        if (!_isPacifierReleased && !IsDragged(pacifierImageTransform))
          StartRoutine(PacifierTouched());
      });
    }
    StartStage();
  }

  void StartStage() {
    LayOut(cubeToyDragger, cubeToyStartRef);
    LayOut(bearToyDragger, bearToyStartRef);
    LayOut(babbyBottleDragger, babbyBottleStartRef);
    ReplaceWith(brokenGlass, glass);
  }

  Routine BabyDrinkMilk(Ref<Object> bottle) {
    Mistake(1, kTantrumSeconds);
    babbyBottleDragger->Deactivate();
    co_await Move(bottle, mouthRef, 0.3f);
    Play(slurpSipSFX);
    DisableOrEnableAllSpriteRenderers(bottle, false);
    character->PlayAnimation("BabyDrinking");
    co_await Delay(0.8f);
    DisableOrEnableAllSpriteRenderers(bottle, true);
    character->PlayAnimation("BabyCrying");
    Play(swishSFX);
    BabyThrowProcess(bottle, babbyBottleThrowRef).Call([this] { GlassBreak(); });
  }

  void GlassBreak() {
    Play(windowBreakGlassSFX);
    ReplaceWith(glass, brokenGlass);
  }

  Routine PacifierTouched() {
    _isPacifierReleased = true;
    babbyBottleDragger->Deactivate();
    pacifierImageTransform->Get<Dragger>()->Deactivate();
    Play(popSFX);
    co_await ScaleTo(pacifierImageTransform, 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo);
    co_await MoveAndRotate(pacifierImageTransform, pacifierRef, 0.2f);
    babbyBottleDragger->Activate();
    pacifierImageTransform->SetParent(levelParent);
    ReplaceWith(pacifierImageTransform, pacifierDragger);
    bottlePacifier->Hide();
  }

  // He takes it: nothing else may be tried as it goes to his mouth.
  Routine UsePacifier(Ref<Dragger> pacifier) {
    DisableInputs();
    Play(popSFX);
    babbyBottleDragger->Deactivate();
    pacifier->Deactivate();
    co_await Move(pacifier, mouthRef, 0.3f);
    pacifier->Hide();
    character->PlayAnimation("BabyPacifier");
    Complete();
  }
};

REGISTER_COMPONENT(Level3Stage1);

}  // namespace pondero
