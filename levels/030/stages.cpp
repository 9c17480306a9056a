#include "levels/kit/gags.h"

namespace pondero {

class Level30Stage : public Stage {
 protected:
  // What the right answer sets going, shown while the tick is up, and what it puts an end to.
  OptionalRef<Object> _solved, _unsolved;
  FIELDS(Stage, _solved, _unsolved)

  void WinWith(const Ref<Object>& answer, std::optional<Vec2> tickAt = {}) {
    PunchScale(answer, 0.525f, 0.25f, 1, 0.2f);
    if (_unsolved) _unsolved->Hide();
    if (_solved) _solved->Show();
    Complete(0, tickAt);
  }

  void ChooseAmong(const List<Ref<Toucher>>& choices, int correctIndex) {
    for (int i = 0; i < choices.Count(); ++i) {
      On(choices[i]->onClick, [=, this] { i == correctIndex ? WinWith(choices[i]) : Mistake(1); });
    }
  }
};

// The only thing here that can be "done" is the word in the question.
class Level30Stage1 : public Level30Stage {
  Ref<Toucher> _done, _zurur;
  // The book and the piles only rustle, and Zurur only groans: nothing in the picture is done.
  List<Ref<Toucher>> _papers;
  Ref<Character> _zururCharacter;
  Sound bookPageTurnSFX, angryMaleQuiteSFX;
  FIELDS(Level30Stage, _done, _zurur, _papers, _zururCharacter, bookPageTurnSFX, angryMaleQuiteSFX)

  void Setup() override {
    On(_done->onClick, [this] { WinWith(_done); });
    for (auto paper : _papers) Stir(paper, paper, bookPageTurnSFX);
    Stir(_zurur, _zururCharacter, angryMaleQuiteSFX);
  }

  void Stir(const Ref<Toucher>& toucher, Ref<Object> thing, const Sound& sound) {
    StirWhenPressed(
        *this, toucher, sound,
        [this, thing] { return ShakeRotation(thing, 0.35f, 4, {.vibrato = 14}); },
        [this] { return IsPlaying(); });
  }
};

// The black shirt dries first.
class Level30Stage2 : public Level30Stage {
  List<Ref<Toucher>> _shirts;
  int _correctIndex = 0;
  FIELDS(Level30Stage, _shirts, _correctIndex)

  void Setup() override { ChooseAmong(_shirts, _correctIndex); }
};

// The highest number is the one that has floated furthest up.
class Level30Stage3 : public Level30Stage {
  List<Ref<Toucher>> _numbers;
  int _correctIndex = 1;
  FIELDS(Level30Stage, _numbers, _correctIndex)

  void Setup() override { ChooseAmong(_numbers, _correctIndex); }
};

// One of the sleepers is peeking.
class Level30Stage4 : public Level30Stage {
  List<Ref<Toucher>> _heads;
  int _correctIndex = 0;
  FIELDS(Level30Stage, _heads, _correctIndex)

  void Setup() override { ChooseAmong(_heads, _correctIndex); }
};

// No crayon is green and they do not mix, so the honest answer is no.
class Level30Stage5 : public Level30Stage {
  static constexpr auto kEraser = "CustomTag1";
  // The tick marks the NO as a teacher's would, on its corner, clear of the word.
  static constexpr Vec2 kTickOnNo{1.72f, -0.28f};
  static constexpr std::array kCrayons{"CustomTag2", "CustomTag3", "CustomTag4"};

  struct YesData {
    Ref<TriggerEmitter> Trigger;
    Ref<Object> ReplaceWith;
    RECORD_FIELDS(Trigger, ReplaceWith)
  };

  List<YesData> _yesData;
  List<Ref<Toucher>> _yesToucher, _noToucher;
  List<Color> _colors;
  Sound writeScribbleShortSFX;
  FIELDS(Level30Stage, _yesData, _yesToucher, _noToucher, _colors, writeScribbleShortSFX)

  SoundHandle _currentScribbleSound;
  bool _markedThisDrag = false;

  void Setup() override {
    for (const YesData& box : _yesData) {
      OnEnter(box.Trigger, kEraser, [this, box] {
        _markedThisDrag = true;
        ReplaceWith(box.Trigger, box.ReplaceWith);
      });
      for (int i = 0; i < std::ssize(kCrayons); ++i) {
        OnEnter(box.Trigger, kCrayons[i], [this, box, i] { Scribble(box.Trigger, _colors[i]); });
      }
    }
    for (auto no : _noToucher) On(no->onClick, [this, no] { WinWith(no->Parent(), kTickOnNo); });
    for (auto yes : _yesToucher) On(yes->onClick, [this] { Mistake(1); });
    // A crayon or the eraser that has marked nothing wags as it goes back to the table.
    for (const Ref<Dragger>& thing : GetAllInChildren<Dragger>(Inactive::Include)) {
      On(thing->onDragStarted, [this] { _markedThisDrag = false; });
      RefuseWhenDroppedInVain(*this, thing, [this] { return !_markedThisDrag; });
    }
  }

  void Scribble(const Ref<Object>& box, Color color) {
    _markedThisDrag = true;
    _currentScribbleSound.Stop();
    _currentScribbleSound = Play(writeScribbleShortSFX);
    box->Get<Sprite>()->color = color;
  }
};

REGISTER_COMPONENT(Level30Stage1);
REGISTER_COMPONENT(Level30Stage2);
REGISTER_COMPONENT(Level30Stage3);
REGISTER_COMPONENT(Level30Stage4);
REGISTER_COMPONENT(Level30Stage5);

}  // namespace pondero
