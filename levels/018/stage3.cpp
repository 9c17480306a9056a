#include "levels/018/classroom_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// A coffee-coloured pencil colours water into coffee, which wakes the sleeper.
class Level18Stage3 : public Level18ClassroomStage {
  static constexpr auto kPencil = "CustomTag1", kBottle = "CustomTag2";

  Ref<Dragger> bottleDragger;
  Ref<Object> bottleStartRef, bottleDrinkRef, pencilStartRef, coffeeSplit, pencilMakeCoffeeRef,
      dream;
  Ref<Sprite> water;
  Ref<TriggerEmitter> bottleTE, girlDrinkTE;
  Ref<Toucher> sleeper, bottleToucher;
  Color coffeeColor;
  Sound snoringWomanGirlSFX, rubTickleClothPolishWipeSFX, slurpSipSFX, slideUpSFX;
  Sound splashSloshThrowWaterSFX;
  FIELDS(Level18ClassroomStage, bottleDragger, bottleStartRef, bottleDrinkRef, pencilStartRef,
         coffeeSplit, pencilMakeCoffeeRef, dream, water, bottleTE, girlDrinkTE, sleeper,
         bottleToucher, coffeeColor, snoringWomanGirlSFX, rubTickleClothPolishWipeSFX, slurpSipSFX,
         slideUpSFX, splashSloshThrowWaterSFX)

  void Prepare() override { SeatPupils("GirlIdle2", "Girl2Sleeps", "BoyIdle 0"); }

  void Setup() override {
    Play(snoringWomanGirlSFX);
    bottleDragger->Deactivate();
    StartLesson();
    OnDraggedInto(bottleTE, kPencil, [this] { MakeCoffee(); });
    OnDraggedInto(girlDrinkTE, kBottle, [this] { DrinkCoffee(); });
    // Tapped, she only snores on and stirs; plain water only sloshes in its bottle, no cure for
    // sleep.
    StirWhenPressed(
        *this, sleeper, snoringWomanGirlSFX,
        [this] { return ShakeRotation(girl2Animator, 0.4f, 5); },
        [this] { return girlDrinkTE->IsActive(); });
    StirWhenPressed(
        *this, bottleToucher, splashSloshThrowWaterSFX,
        [this] { return ShakeRotation(bottleDragger, 0.35f, 8); },
        [this] { return !bottleDragger->IsActive(); });
  }

  void StudentActions(const std::string& spot) override {
    if (spot == kDesk3) girl1Animator->PlayAnimation("GirlIdle2");
    if (spot == kDesk4) boy1Animator->PlayAnimation("BoyIdle");
  }

  void MakeCoffee() {
    Play(rubTickleClothPolishWipeSFX);
    pencilDragger->Deactivate();
    // Stirred in, the pencil melts away into the water as it turns to coffee: it is used up, and
    // does not go back to its shelf.
    const auto pencil = pencilDragger->GetObject();
    Sequence()
        .Append(Move(pencilDragger, pencilMakeCoffeeRef, 0.2f))
        .Append(Tint(water, coffeeColor, 0.4f))
        .Join(FadeAll(pencil, 0, 0.4f))
        .Join(ScaleTo(pencil, 0.6f, 0.4f))
        .Call([this, pencil] {
          pencil->Hide();
          bottleDragger->Activate();
        });
  }

  void DrinkCoffee() {
    Complete(2.3f);
    girlDrinkTE->Deactivate();
    bottleDragger->Deactivate();
    // The coffee she dreamt of is at her lips.
    dream->Hide();
    Sequence()
        .Append(MoveAndRotate(bottleDragger, bottleDrinkRef, 0.2f))
        .Call([this] {
          Play(slurpSipSFX);
          coffeeSplit->Show();
          girl2Animator->PlayAnimation("Girl2Drinks");
        })
        .Wait(1.3f)
        .Call([this] {
          Play(slideUpSFX);
          girl2Animator->PlayAnimation("Girl2Idle");
          teacherAnimator->PlayAnimation("TeacherHappy");
          coffeeSplit->Hide();
        })
        .Append(MoveAndRotate(bottleDragger, bottleStartRef, 0.2f));
  }
};

REGISTER_COMPONENT(Level18Stage3);

}  // namespace pondero
