/*
 * Two independent inputs drive the stage: a press on the desk reveals the paper, and a submitted
 * number is either accepted or answered with an error. Neither handler checks the other, so the
 * right number is accepted even if the drawer was not opened.
 */
#include "game/level/tools/keyboards.h"
#include "levels/kit/stage.h"

namespace pondero {

// John's computer asks for its password. The code is on a paper in the desk's drawer.
class Level99Stage2 : public Stage {
  static constexpr auto JOHN_SIT_ANGRY_ANIM_STATE = "JohnSitAngry",
                        JOHN_SIT_HAPPY_ANIM_STATE = "JohnSitHappy";
  static constexpr int kPassword = 4739;

  Ref<Character> johnMcZibbo;
  Ref<NumberKeyboard> numberKeyboard;
  Ref<Toucher> deskToucher;
  Ref<Object> paper, errorWindow, passwordWindow;
  Picture deskOpenSprite;
  Ref<Sprite> deskSpriteRenderer;
  Sound stageStartSFX, drawerOpenSFX, manHappySFX;
  FIELDS(Stage, johnMcZibbo, numberKeyboard, deskToucher, paper, errorWindow, passwordWindow,
         deskOpenSprite, deskSpriteRenderer, stageStartSFX, drawerOpenSFX, manHappySFX)

  void Prepare() override { johnMcZibbo->PlayAnimation(JOHN_SIT_ANGRY_ANIM_STATE); }

  void Setup() override {
    Play(stageStartSFX);
    On(numberKeyboard->onSubmit, [this](int number) { KeyboardInput(number); });
    On(deskToucher->onPress, [this] { OnDeskPressed(); });
  }

  void OnDeskPressed() {
    // Switched off first, so that the drawer opens once and its sound is not played again by
    // further presses.
    deskToucher->Deactivate();
    Play(drawerOpenSFX);
    deskSpriteRenderer->image = deskOpenSprite;
    paper->Show();
  }

  void KeyboardInput(int number) {
    if (number == kPassword) {
      Play(manHappySFX);
      johnMcZibbo->PlayAnimation(JOHN_SIT_HAPPY_ANIM_STATE);
      passwordWindow->Hide();
      Complete(0);
      // Without this return the right number would also show the error window and count as a
      // mistake.
      return;
    }
    errorWindow->Show();
    Mistake(0, 0);
  }
};

REGISTER_COMPONENT(Level99Stage2);

}  // namespace pondero
