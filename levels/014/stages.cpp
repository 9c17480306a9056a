#include <vector>

#include "levels/kit/gags.h"

namespace pondero {

// The buttons light up one after another, and the player repeats the tune.
class Level14StageBase : public Stage {
 protected:
  explicit Level14StageBase(List<int> tune) : correctSequence(std::move(tune)) {}

 private:
  enum class GameState { ShowSequence, PlayerInput, MistakeDelay, Won };
  static constexpr int kNone = -1;

  Color activeColor, inactiveColor;
  List<Ref<Toucher>> touchers;
  float sequenceStartDelay = 1, sequenceDelay = 0.5f, highlightDuration = 1;
  float colorTransitionDuration = 0.25f;
  List<int> correctSequence;
  Sound buttonDingWhooshCountdownBeepSFX, clickShortDingSFX, wrongClickDingSFX;
  FIELDS(Stage, activeColor, inactiveColor, touchers, sequenceStartDelay, sequenceDelay,
         highlightDuration, colorTransitionDuration, correctSequence,
         buttonDingWhooshCountdownBeepSFX, clickShortDingSFX, wrongClickDingSFX)

  GameState currentState = GameState::ShowSequence;
  int currentSequenceIndex = 0;
  int currentHighlightedToucher = kNone;
  std::vector<int> _timesLit;
  Tween _wobble;

  void Setup() override {
    for (int i = 0; i < touchers.Count(); ++i)
      On(touchers[i]->onClick, [this, i] { OnToucherPressed(i); });
    StartRoutine(Demonstrate());
  }

  Routine Demonstrate() {
    co_await Delay(sequenceStartDelay);
    for (int i = 0; i < touchers.Count(); ++i) ChangeTargetColor(i, inactiveColor);
    co_await Delay(sequenceDelay);
    for (const int i : correctSequence) {
      Play(buttonDingWhooshCountdownBeepSFX);
      co_await Highlight(i);
      co_await Delay(sequenceDelay);
    }
    currentState = GameState::PlayerInput;
  }

  void OnToucherPressed(int i) {
    if (currentState == GameState::ShowSequence) return Wobble(i);
    if (currentState != GameState::PlayerInput || i == currentHighlightedToucher) return;
    if (!correctSequence.HasIndex(currentSequenceIndex)) return;
    if (i != correctSequence[currentSequenceIndex]) {
      StartRoutine(Highlight(i));
      Play(wrongClickDingSFX);
      currentState = GameState::MistakeDelay;
      Mistake(1);
      return;
    }
    Play(clickShortDingSFX);
    if (++currentSequenceIndex < correctSequence.Count()) {
      StartRoutine(Highlight(i));
      return;
    }
    currentState = GameState::Won;
    StartRoutine(PlayBack());
  }

  // Tapped while the tune is still being shown, a card is refused: it is not the player's turn.
  void Wobble(int i) {
    if (_wobble.IsActive()) return;
    _wobble = Refuse(touchers[i]);
  }

  // The whole tune lights up once more, one after another, and stays lit.
  Routine PlayBack() {
    constexpr float kStep = 0.15f;
    Complete(kStep * static_cast<float>(correctSequence.Count()) + 0.3f);
    for (const int i : correctSequence) {
      ChangeTargetColor(i, activeColor);
      PunchScale(touchers[i], 0.15f, 0.3f, 4);
      co_await Delay(kStep);
    }
  }

  // Each light puts out only itself: a card lit again meanwhile stays lit for its new light, and
  // the card lit since stays the lit one, on which a second click is let pass.
  Routine Highlight(int i) {
    ChangeTargetColor(i, activeColor);
    currentHighlightedToucher = i;
    _timesLit.resize(static_cast<size_t>(touchers.Count()));
    const int light = ++_timesLit[static_cast<size_t>(i)];
    co_await Delay(highlightDuration);
    if (currentState == GameState::Won) co_return;  // the tune stays lit
    if (_timesLit[static_cast<size_t>(i)] != light) co_return;
    ChangeTargetColor(i, inactiveColor);
    if (currentHighlightedToucher == i) currentHighlightedToucher = kNone;
  }

  void ChangeTargetColor(int i, Color color) {
    Tint(touchers[i]->Get<Sprite>(), color, colorTransitionDuration).SetEase(Ease::OutQuart);
  }
};

struct Level14Stage1 : Level14StageBase {
  Level14Stage1() : Level14StageBase({5, 1, 4}) {}
};
struct Level14Stage2 : Level14StageBase {
  Level14Stage2() : Level14StageBase({7, 4, 1, 2}) {}
};
struct Level14Stage3 : Level14StageBase {
  Level14Stage3() : Level14StageBase({6, 4, 0, 8, 4, 6}) {}
};

REGISTER_COMPONENT(Level14Stage1);
REGISTER_COMPONENT(Level14Stage2);
REGISTER_COMPONENT(Level14Stage3);

}  // namespace pondero
