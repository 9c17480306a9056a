/*
 * Runs a repair in two steps, pencil then head, after which the bear can be dragged to the baby.
 * StickThePenToTheBearBody sets pencilIsStuck, and the head is taken only once that is set. The
 * pencil is drawn by two objects, one for the girl's hand and one for the drag, and SetPencilTaken
 * switches between them.
 */
#include "levels/003/nursery_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The bear has lost its head. The girl's pencil makes a neck.
class Level3Stage3 : public Level3NurseryStage {
  static constexpr auto kPencil = "CustomTag2", kHead = "CustomTag3", kBody = "CustomTag4";

  Ref<Dragger> bearHeadDragger, bearBodyDragger, pencilDragger;
  Ref<TriggerEmitter> bearBodyTE;
  Ref<Toucher> bearBodyToucher;
  Ref<Character> girlcharacter;
  Ref<Object> pencilStartRef, bearBodyStick, bearBodyHead, girlsPencil;
  Sound popSFX, babyHappySFX;
  FIELDS(Level3NurseryStage, bearHeadDragger, bearBodyDragger, pencilDragger, bearBodyTE,
         bearBodyToucher, girlcharacter, pencilStartRef, bearBodyStick, bearBodyHead, girlsPencil,
         popSFX, babyHappySFX)

  bool pencilIsStuck = false;

  void Prepare() override {
    Level3NurseryStage::Prepare();
    girlcharacter->PlayAnimation("GirlPencilSad");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {bearHeadDragger, bearBodyDragger, pencilDragger, cubeToyDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(babyCrySFX);
    for (const auto tag : {kToy, kHead}) {
      OnDraggedInto(babbyTE, tag, [this](auto thing) {
        Mistake(1, kTantrumSeconds);
        BabyThrowProcess(thing, toyThrowRef);
      });
    }
    OnDraggedInto(babbyTE, kBody, [this] { StartRoutine(BabyGetsTheFixedBear()); });
    OnDraggedInto(bearBodyTE, kPencil, [this] { StartRoutine(StickThePenToTheBearBody()); });
    OnDraggedInto(bearBodyTE, kHead, [this] {
      // A head that comes before the neck is not taken, and this handler counts no mistake for it.
      if (pencilIsStuck) StartRoutine(StickToTheBearHeadToTheBearBody());
    });
    On(pencilDragger->onDragStarted, [this] { SetPencilTaken(true); });
    On(pencilDragger->onPositionReset, [this] { SetPencilTaken(false); });
    // Off until the head is on, so that the body cannot be dragged to the baby early.
    bearBodyDragger->Deactivate();
    // Headless, Teddy is no present yet: picked up, he only wags.
    On(bearBodyToucher->onPress, [this] { Refuse(bearBodyToucher); });
    StartStage();
  }

  void StartStage() {
    LayOut(cubeToyDragger, cubeToyStartRef);
    LayOut(pencilDragger, pencilStartRef);
    // Must come after LayOut, which turns on the sprites of pencilDragger and would leave the
    // pencil showing twice.
    SetPencilTaken(false);
  }

  void SetPencilTaken(bool taken) {
    DisableOrEnableAllSpriteRenderers(girlsPencil, !taken);
    DisableOrEnableAllSpriteRenderers(pencilDragger, taken);
  }

  Routine StickThePenToTheBearBody() {
    Play(popSFX);
    pencilDragger->Deactivate();
    co_await Move(pencilDragger, bearBodyDragger, 0.2f);
    ReplaceWith(pencilDragger, bearBodyStick);
    // Set after the move, so a head let go on the body during those 0.2 seconds is still not
    // taken.
    pencilIsStuck = true;
  }

  Routine StickToTheBearHeadToTheBearBody() {
    Play(popSFX);
    bearHeadDragger->Deactivate();
    co_await Move(bearHeadDragger, bearBodyDragger, 0.2f);
    // The body changes over from wagging under a press to being dragged.
    bearBodyToucher->Deactivate();
    bearBodyDragger->Activate();
    ReplaceWith(bearHeadDragger, bearBodyHead);
    bearBodyStick->Hide();
  }

  Routine BabyGetsTheFixedBear() {
    bearBodyDragger->Deactivate();
    co_await Move(bearBodyDragger, babbyTE, 0.2f);
    Play(babyHappySFX);
    bearBodyDragger->Hide();
    character->PlayAnimation("BabyHappy");
    // Her pencil is Teddy's neck now, so she has nothing left in her hand.
    girlcharacter->PlayAnimation("GirlHappy");
    Complete();
  }
};

REGISTER_COMPONENT(Level3Stage3);

}  // namespace pondero
