/*
 * The plate has two possible targets, both switched off at the start, and the player's other
 * actions switch them on: opening the microwave enables one, opening enough windows enables the
 * other. One snap handler then tells them apart and leads to a mistake or to completion. The
 * lighter is a separate path that ends in a mistake when it is carried onto the plate.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// John wants his lunch warm. The microwave is filthy and the lighter sets the plate alight; but
// a computer with enough windows open runs hot enough to warm it.
class Level99Stage3 : public Stage {
  static constexpr auto JOHN_PLATE_ANGRY_ANIM_STATE = "JohnPlateAngry",
                        JOHN_PLATE_HAPPY_ANIM_STATE = "JohnPlateHappy",
                        JOHN_PLATE_FIRE_ANIM_STATE = "JohnPlateFire",
                        JOHN_PLATE_FALL_ANIM_STATE = "JohnPlateFall",
                        JOHN_UNCONSCIOUS_ANIM_STATE = "JohnUnconscious";

  Ref<Character> johnMcZibbo;
  Ref<TriggerEmitter> computerTriggerEmitter, microwaveTriggerEmitter, plateTriggerEmitter;
  Ref<Snapper> plateSnapper;
  Ref<Dragger> lighterDragger;
  Ref<Toucher> microwaveCloseToucher;
  List<Ref<Toucher>> newWindowTouchers;
  Ref<Sprite> microwaveSpriteRenderer, computerSpriteRenderer;
  Picture microwaveOpenSprite;
  Ref<Object> dirtySmell, fireOnPlate, heatOnPlate, tabParent;
  // Counts the window that is open from the start, so the first press brings it to 2.
  int openTabsCount = 1;
  Sound stageStartSFX, microwaveOpenSFX, badSmellSFX, manFallSFX, manStumbleSFX, tabOpenSFX,
      computerHeatSFX, foodHeatSFX, manHappySFX;
  FIELDS(Stage, johnMcZibbo, computerTriggerEmitter, microwaveTriggerEmitter, plateTriggerEmitter,
         plateSnapper, lighterDragger, microwaveCloseToucher, newWindowTouchers,
         microwaveSpriteRenderer, computerSpriteRenderer, microwaveOpenSprite, dirtySmell,
         fireOnPlate, heatOnPlate, tabParent, openTabsCount, stageStartSFX, microwaveOpenSFX,
         badSmellSFX, manFallSFX, manStumbleSFX, tabOpenSFX, computerHeatSFX, foodHeatSFX,
         manHappySFX)

  void Prepare() override { johnMcZibbo->PlayAnimation(JOHN_PLATE_ANGRY_ANIM_STATE); }

  void Setup() override {
    Play(stageStartSFX);
    // Both targets are off before the player can act, so the plate is not accepted until the
    // matching click handler activates one of them.
    microwaveTriggerEmitter->Deactivate();
    computerTriggerEmitter->Deactivate();
    On(microwaveCloseToucher->onClick, [this] {
      Play(microwaveOpenSFX);
      microwaveSpriteRenderer->image = microwaveOpenSprite;
      microwaveTriggerEmitter->Activate();
    });
    // The button is captured by value, because the handler runs long after the loop's reference to
    // it has ended.
    for (const auto& button : newWindowTouchers)
      On(button->onClick, [this, button] { OnNewWindowCreated(button); });
    const auto lighter = lighterDragger->GetObject();
    // Lit in hand, shut at home: also as it comes home from setting the plate alight.
    CarriedLook(
        lighterDragger,
        [lighter] {
          lighter->Child(0)->Hide();
          lighter->Child(1)->Show();
        },
        [lighter] {
          lighter->Child(0)->Show();
          lighter->Child(1)->Hide();
        });
    On(plateTriggerEmitter->onTriggerEnter2D, [this, lighter](Ref<Collider> other) {
      // The dragging test limits this to a lighter in the player's hand; one that crosses the
      // plate's area without being held does nothing.
      if (other->GetObject() == lighter && lighterDragger->IsDragging()) OnLighterDragged();
    });
    On(plateSnapper->onSnapped, [this](Ref<TriggerEmitter> target) {
      if (target == microwaveTriggerEmitter)
        OnPlateSnappedToMicrowave();
      else if (target == computerTriggerEmitter)
        OnPlateSnappedToComputer();
    });
    // The plate on the cool tower or the shut microwave, or the lighter let go by itself.
    RefuseWhenDroppedInVain(*this, plateSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, lighterDragger);
  }

  // From the fifth window on, the computer runs hot.
  void OnNewWindowCreated(const Ref<Toucher>& button) {
    Play(tabOpenSFX);
    button->Hide();
    // The count rises before it is used as an index. The first press makes it 2 and shows
    // Child(1); the fourth makes it 5, shows Child(4) and is the first to pass the check below.
    // tabParent therefore needs a child for every button plus the one at index 0.
    ++openTabsCount;
    tabParent->Child(openTabsCount - 1)->Show();
    if (openTabsCount <= 4) return;
    Play(computerHeatSFX);
    computerTriggerEmitter->Activate();
    Tint(computerSpriteRenderer, Color{1, 0, 0, 1}, 1);
  }

  void OnLighterDragged() {
    fireOnPlate->Show();
    // The fire shows at once and John notices it a second later, within the 2 passed to Mistake.
    WaitAndDo(1, [this] { johnMcZibbo->PlayAnimation(JOHN_PLATE_FIRE_ANIM_STATE); });
    Mistake(0, 2);
  }

  void OnPlateSnappedToMicrowave() {
    Play(badSmellSFX);
    dirtySmell->Show();
    Mistake(0, 2);
    WaitAndDo(1.2f, [this] {
      Play(manFallSFX);
      Play(manStumbleSFX);
      johnMcZibbo->SetScale({0.5f, 0.5f, 1});
      const float length = johnMcZibbo->PlayAnimationAndGetLength(JOHN_PLATE_FALL_ANIM_STATE);
      // The unconscious pose takes over 0.1 s before the fall clip would end. For a clip of 1 s
      // that is 0.9 s into the fall, or 2.1 s after the plate was snapped.
      WaitAndDo(length - 0.1f, [this] { johnMcZibbo->PlayAnimation(JOHN_UNCONSCIOUS_ANIM_STATE); });
    });
  }

  void OnPlateSnappedToComputer() {
    Play(foodHeatSFX);
    heatOnPlate->Show();
    // The same 2 seconds are given to Complete and to the wait below, so John's happy pose falls
    // together with the completion; change both together.
    Complete(2);
    WaitAndDo(2, [this] {
      plateSnapper->GetDragger()->ResetPosition(true, true);
      Play(manHappySFX);
      johnMcZibbo->PlayAnimation(JOHN_PLATE_HAPPY_ANIM_STATE);
    });
  }
};

REGISTER_COMPONENT(Level99Stage3);

}  // namespace pondero
