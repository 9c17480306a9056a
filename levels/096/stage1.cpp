#include "levels/kit/stage.h"

namespace pondero {

// One of the nine buttons: it lights up when its turn comes, and tells the stage when it is
// pressed, or that its time ran out unpressed.
class ButtonLevel96 : public Actor {
 public:
  static constexpr float kLitSeconds = 1.6f;
  // True for a press; false for a button that lit up and was left alone.
  using ButtonResultDelegate = Event<bool, Ref<Object>>;

  int buttonIndex = 0;
  Ref<Object> pushedState, unPushedState;
  Ref<Toucher> buttonsToucher;
  Color yellow;
  Sound greenSFX;
  ButtonResultDelegate onButtonResult;
  bool pushed = false;

  void PrepareTheButton(Ref<Object> pushedLook, Ref<Object> unpushedLook, Ref<Toucher> toucher,
                        Color lit, Sound sound) {
    pushedState = pushedLook;
    unPushedState = unpushedLook;
    buttonsToucher = toucher;
    yellow = lit;
    greenSFX = sound;
    buttonIndex = std::stoi(std::string(pushedState->Parent()->Name()));
    buttonsToucher->onClick.Subscribe(*this, [this] { Press(); });
  }

  Routine GetYellow() {
    Audio::Play(greenSFX);
    Tint(unPushedState->Child(0)->Get<Sprite>(), yellow, 0.1f);
    co_await Delay(kLitSeconds);
    if (!pushed) onButtonResult(false, GetObject());
  }

  // Every press counts, the first or a second one, lit or not.
  void Press() {
    onButtonResult(true, GetObject());
    pushed = true;
    ReplaceWith(unPushedState, pushedState);
  }
};

// Nine buttons light up one after another, and each must be pressed by the time its light goes:
// the order to press them in is the order in which they light, not that of their numbers.
class Level96Stage1 : public Stage {
  static constexpr float kFirstLight = 1, kLightEvery = 2;

  List<Ref<Object>> buttons;
  Color yellow;
  List<int> successOrder{1, 5, 7, 4, 8, 2, 6, 3, 9};
  int pressedButtonCounter = 0;
  Ref<Object> explosion;
  bool gameFailed = false;
  Sound buttonGreenSFX, buttonExplosionSFX;
  FIELDS(Stage, buttons, yellow, successOrder, pressedButtonCounter, explosion, buttonGreenSFX,
         buttonExplosionSFX)

  RoutineHandle orderCoroutine;

  void Setup() override {
    for (const auto& button : buttons) CreateButtonObject(button);
    orderCoroutine = StartRoutine(FollowTheOrder());
  }

  void CreateButtonObject(const Ref<Object>& button) {
    const auto level96Button = button->Add<ButtonLevel96>();
    level96Button->PrepareTheButton(button->Child(1), button->Child(0), button->Get<Toucher>(),
                                    yellow, buttonGreenSFX);
    On(level96Button->onButtonResult,
       [this](bool result, Ref<Object> pressed) { ButtonResult(result, pressed); });
  }

  Routine FollowTheOrder() {
    co_await Delay(kFirstLight);
    for (const auto& button : buttons) {
      if (!gameFailed) StartRoutine(button->Get<ButtonLevel96>()->GetYellow());
      co_await Delay(kLightEvery);
    }
  }

  void ButtonResult(bool result, const Ref<Object>& button) {
    if (result) {
      PressButtonProcess(button->Get<ButtonLevel96>()->buttonIndex, button);
      return;
    }
    Tint(button->Child(0)->Child(0)->Get<Sprite>(), Color{1, 1, 1, 1}, 0.1f);
    gameFailed = true;
    Mistake(0, 0.5f);
  }

  void PressButtonProcess(int index, const Ref<Object>& button) {
    if (pressedButtonCounter >= int(successOrder.size()) ||
        index != successOrder[pressedButtonCounter]) {
      DisableInputs();
      Explode(button);
      return;
    }
    ++pressedButtonCounter;
    if (pressedButtonCounter == int(successOrder.size())) Complete(0.5f);
  }

  void Explode(const Ref<Object>& button) {
    Sequence()
        .Call([this, button] {
          Play(buttonExplosionSFX);
          explosion->SetPosition(button->Position());
        })
        .Append(ScaleTo(explosion, 1, 0.15f))
        .Call([button] { button->Hide(); })
        .Wait(0.25f)
        .Append(ScaleTo(explosion, 0, 0.25f))
        .Call([this] {
          gameFailed = true;
          Mistake(0, 0.5f);
        });
  }
};

REGISTER_COMPONENT(Level96Stage1);

}  // namespace pondero
