/*
 * Runs a trade in which the bear must pass through the girl's hands before the baby accepts it.
 * The bear given to her starts GirlBearToyProcess, and a toy then starts Swap, which gives the
 * bear back. Three flags carry the progress between these routines, and a bear brought to the baby
 * too early goes to Reject.
 */
#include "levels/003/nursery_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He wants the bear only once his sister has it, and she will swap it for another toy.
class Level3Stage2 : public Level3NurseryStage {
  static constexpr auto kBear = "CustomTag2";

  Ref<Dragger> bearToyDragger, pencilDragger;
  Ref<TriggerEmitter> girlTE;
  Ref<Character> girlcharacter;
  Ref<Object> bearToyStartRef, pencilStartRef, girlBearHoldRef, wishBalloon;
  Sound swishSFX, windowBreakGlassSFX, angryCatSFX, babyScreamSFX;
  FIELDS(Level3NurseryStage, bearToyDragger, pencilDragger, girlTE, girlcharacter, bearToyStartRef,
         pencilStartRef, girlBearHoldRef, wishBalloon, swishSFX, windowBreakGlassSFX, angryCatSFX,
         babyScreamSFX)

  bool girlHoldsBear = false, girlTakesBear = false;
  bool girlHoldThePencil = false;  // or the cube

  void Prepare() override {
    Level3NurseryStage::Prepare();
    girlcharacter->PlayAnimation("GirlSad");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {bearToyDragger, pencilDragger, cubeToyDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(babyCrySFX);
    OnDraggedInto(babbyTE, kToy, [this](auto toy) { Reject(toy); });
    OnDraggedInto(babbyTE, kBear, [this](auto bear) {
      if (!girlHoldThePencil) return Reject(bear);
      StartRoutine(BabyGetsTheBearAsHappy());
    });
    OnDraggedInto(girlTE, kBear, [this] { StartRoutine(GirlBearToyProcess()); });
    // Let go on her while she still takes the bear, a toy waits there until she holds it.
    for (const Ref<Dragger>& toy : {pencilDragger, cubeToyDragger}) {
      // girlTakesBear is also false before she was ever given the bear, so the callback checks
      // girlHoldsBear as well. An inactive girlTE means that a swap has begun, and a second toy is
      // ignored.
      TakeWhenReady(
          *this, girlTE, toy, [this] { return !girlTakesBear; },
          [this, toy] {
            if (!girlHoldsBear || !girlTE->IsActive()) return;
            toy == pencilDragger ? GirlGetsThePencil() : GirlGetsTheCubeToy();
          });
    }
    StartStage();
  }

  void StartStage() {
    LayOut(cubeToyDragger, cubeToyStartRef);
    LayOut(bearToyDragger, bearToyStartRef);
    LayOut(pencilDragger, pencilStartRef);
  }

  void Reject(Ref<Object> toy) {
    Play(swishSFX);
    Mistake(0, kTantrumSeconds);
    // The throw lands after 0.2 + 0.5 + 0.3 = 1 second, inside the 1.9 of the tantrum. The crash
    // depends on what landed, and the pencil makes none.
    BabyThrowProcess(toy, toyThrowRef).Call([this, toy] {
      if (toy->IsInside(cubeToyDragger)) Play(windowBreakGlassSFX);
      if (toy->IsInside(bearToyDragger)) Play(angryCatSFX);
    });
  }

  Routine GirlBearToyProcess() {
    // Stays true through the move and the delay, about 1.7 seconds, so a toy let go on her
    // meanwhile has to wait.
    girlTakesBear = true;
    bearToyDragger->Deactivate();
    co_await Move(bearToyDragger, girlBearHoldRef, 0.2f);
    GirlHoldTheBear();
    co_await Delay(1.5f);
    Play(babyScreamSFX);
    girlcharacter->PlayAnimation("GirlTeddyBearSad");
    character->PlayAnimation("BabyCrying");
    wishBalloon->Show();
    girlHoldsBear = true;
    girlTakesBear = false;
  }

  void GirlHoldTheBear() {
    bearToyDragger->Hide();
    girlcharacter->PlayAnimation("GirlTeddyBear");
    character->PlayAnimation("BabySurprised");
  }

  void GirlGetsThePencil() { StartRoutine(Swap(pencilDragger, "GirlPencilHappy")); }
  void GirlGetsTheCubeToy() { StartRoutine(Swap(cubeToyDragger, "GirlBoxHappy")); }

  // The state name is a std::string by value, so the coroutine frame owns it across the waits.
  Routine Swap(Ref<Dragger> toy, std::string girlState) {
    Play(swishSFX);
    girlTE->Deactivate();
    toy->Deactivate();
    co_await Move(toy, girlBearHoldRef, 0.2f);
    ReplaceWith(toy, bearToyDragger);
    girlcharacter->PlayAnimation(girlState);
    co_await Move(bearToyDragger, bearToyStartRef, 0.2f);
    bearToyDragger->Activate();
    // Set last, when the bear is back in its place and can be dragged: from here on the baby
    // accepts it.
    girlHoldThePencil = true;
  }

  Routine BabyGetsTheBearAsHappy() {
    bearToyDragger->Deactivate();
    co_await Move(bearToyDragger, babbyTE, 0.2f);
    bearToyDragger->Hide();
    character->PlayAnimation("BabyHappy");
    wishBalloon->Hide();
    Complete();
  }
};

REGISTER_COMPONENT(Level3Stage2);

}  // namespace pondero
