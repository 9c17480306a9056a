/*
 * Wins by three button presses in quick succession, but only once the dish sits on the alien. The
 * screen and the dish are dragged first; PlaceDish then sets the flag that Fight reads to choose
 * between an instant loss and ButtonStep. Each step restarts a timer that loses the game, and the
 * third press stops it and wins.
 */
#include "engine/physics/rigidbody.h"
#include "levels/023/contest_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// With a dish on its head the alien hears every thought, so three quick ones muddle all its heads.
class Level23Stage3 : public Level23ContestStage {
  static constexpr auto kDish = "CustomTag1", kScreen = "CustomTag2";
  // Seconds allowed for the next press, counted anew from each one.
  static constexpr float kFailCheckFrequency = 2;
  static constexpr Vec2 kTickLeft{-1.75f, -2.45f}, kTickRight{1.75f, -2.45f};

  Ref<Dragger> screenDragger, satelliteDragger;
  Ref<TriggerEmitter> screenStopTE, satellitteAlienTE;
  Ref<Object> screenSnapPoint, screenStartPoint, satelliteHeadRef;
  Color greenColor, whiteColor;
  Picture wonScore;
  Sound robotBeepsSignalSFX;
  FIELDS(Level23ContestStage, screenDragger, satelliteDragger, screenStopTE, satellitteAlienTE,
         screenSnapPoint, screenStartPoint, satelliteHeadRef, greenColor, whiteColor, wonScore,
         robotBeepsSignalSFX)

  bool _readyToUseButtons = false;
  int _buttonStep = 0;
  // The order suggested to the player, starting with the first hand pressed; later presses are not
  // recorded here.
  List<int> _playerInputList;
  Tween _timeOut, _suggestedGlow;

  AlienStates Alien() const override {
    return {"Alien3Heads", "Alien3HeadsWin", "Alien3HeadsLose"};
  }

  void Setup() override {
    Level23ContestStage::Setup();
    OnEnter(screenStopTE, kScreen, [this] {
      screenDragger->Deactivate();
      Move(screenDragger, screenSnapPoint, 0.2f);
    });
    OnDraggedInto(satellitteAlienTE, kDish, [this] { StartRoutine(PlaceDish()); });
    for (const auto& thing : {screenDragger, satelliteDragger})
      RefuseWhenDroppedInVain(*this, thing);
  }

  Routine PlaceDish() {
    Play(robotBeepsSignalSFX);
    satelliteDragger->Deactivate();
    satelliteDragger->SetParent(satelliteHeadRef);
    co_await LocalMove(satelliteDragger, Vec3(), 0.2f);
    // Set only when the dish has landed, so a button whose short delay ends before that still
    // loses.
    _readyToUseButtons = true;
    Move(screenDragger, screenStartPoint, 0.3f);
    screenDragger->Deactivate();
    // Entering screenStopTE again would send the screen back to its snap point.
    screenDragger->Get<BoxCollider>()->SetEnabled(false);
  }

  Routine Fight(int playerInput) override {
    co_await Delay(0.1f);
    // Several presses can be waiting here at once, and one of them or the timer may have ended the
    // game meanwhile.
    if (!IsPlaying()) co_return;
    _readyToUseButtons ? ButtonStep(playerInput) : Finish(playerInput, false);
  }

  // Any button counts; the glow only suggests.
  void ButtonStep(int hand) {
    if (_buttonStep == 0) ArrangeInputs(hand);
    // Stopped before the win is checked, or the old timer could still declare a loss after the
    // third press.
    _timeOut.Kill();
    // The hand shown is the last suggested one, whatever was pressed; the pressed one only decides
    // where the tick goes.
    if (++_buttonStep == kHands) return Finish(_playerInputList.back(), true, hand);
    const int next = _playerInputList[_buttonStep];
    _timeOut = DelayedCall(kFailCheckFrequency, [this, next] { Finish(next, false); });
    UndoGlows();
    ShowGlow(hand, whiteColor);
    // Comes after the white glow, so if the pressed button is also the suggested one, it ends up
    // green.
    ShowSuggestedGlow(next);
  }

  void ArrangeInputs(int first) {
    // With first = 2 this gives {2, 0, 1}, or {2, 1, 0} after the coin toss.
    _playerInputList = {first, (first + 1) % kHands, (first + 2) % kHands};
    if (Random::Range(0, 2) == 1) std::swap(_playerInputList[1], _playerInputList[2]);
  }

  void Finish(int hand, bool won, int pressed = 0) {
    UndoGlows();
    std::optional<Vec2> tickAt;
    if (won) {
      // The third win goes up on the board.
      screenDragger->Get<Sprite>()->image = wonScore;
      // All three buttons were pressed, and the search would hide the last: the tick goes to a
      // bottom corner, over a button other than the one just picked.
      tickAt = pressed == 0 ? kTickRight : kTickLeft;
    }
    ShowResult(hand, won, tickAt);
  }

  Ref<Sprite> ShowGlow(int button, Color color) {
    const auto glow = Buttons()[button]->Child(0)->Get<Sprite>();
    glow->Show();
    glow->color = color;
    return glow;
  }

  void ShowSuggestedGlow(int button) {
    const auto glow = ShowGlow(button, greenColor);
    glow->SetAlpha(0);
    _suggestedGlow = Sequence()
                         .Append(Fade(glow, 1, 0.4f))
                         .Append(Fade(glow, 0.2f, 0.4f))
                         .SetLoops(kForever, LoopType::Yoyo);
  }

  void UndoGlows() {
    // The pulse loops forever and would go on changing the alpha of a glow that ShowGlow may reuse
    // in white.
    _suggestedGlow.Kill();
    for (auto button : Buttons()) button->Child(0)->Hide();
  }
};

REGISTER_COMPONENT(Level23Stage3);

}  // namespace pondero
