/*
 * Gives one closed book two endings: a pin routine that wins and a cutting routine that loses.
 * Each side keeps an index into its own pin list; a tap switches the current pin off, steps the
 * index, switches the new pin on and then checks both sides together. A snap of either tool passes
 * the pins by and goes straight to the tearing routine. Both routines disable inputs before their
 * first wait, so that one does not start while the other plays.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A diary locked with two pins, one in each side of its clasp. A tap on a side pushes in the next
// pin of that side; when both fit their holes the book shakes and opens. Cut with the knife or the
// scissors, it falls apart in pieces.
class Level125Stage3 : public Stage {
 public:
  struct PinInfo {
    Ref<Object> Pin;
    bool IsCorrectPin = false;
    RECORD_FIELDS(Pin, IsCorrectPin)
  };
  struct BookPartInfo {
    Ref<pondero::Sprite> SpriteRenderer;
    Ref<Object> DestinationPoint;
    RECORD_FIELDS(SpriteRenderer, DestinationPoint)
  };

 private:
  Sound paperTearSFX, metalInsertSFX, bookPageSFX;
  Ref<Toucher> _pinLeftToucher, _pinRightToucher;
  Ref<Sprite> _bookClosedSpriteRenderer, _bookOpenedSpriteRenderer;
  Ref<Snapper> _knifeSnapper, _scissorsSnapper;
  List<PinInfo> _leftPinInfos, _rightPinInfos;
  List<BookPartInfo> _bookPartInfos;
  FIELDS(Stage, paperTearSFX, metalInsertSFX, bookPageSFX, _pinLeftToucher, _pinRightToucher,
         _bookClosedSpriteRenderer, _bookOpenedSpriteRenderer, _knifeSnapper, _scissorsSnapper,
         _leftPinInfos, _rightPinInfos, _bookPartInfos)

  int _leftPinIndex = 0, _rightPinIndex = 0;

  void SetLeftPinActive(int index, bool active) {
    if (index < _leftPinInfos.Count()) _leftPinInfos[index].Pin->SetActive(active);
  }
  void SetRightPinActive(int index, bool active) {
    if (index < _rightPinInfos.Count()) _rightPinInfos[index].Pin->SetActive(active);
  }

  // Two levels above the closed cover's sprite, which must therefore have a parent and a
  // grandparent. The shake and the swelling go to this object, since the closed cover itself is
  // hidden before the book swells.
  Ref<Object> Book() const { return _bookClosedSpriteRenderer->GetObject()->Parent()->Parent(); }

  void Prepare() override {
    for (int i = 0; i < _leftPinInfos.Count(); ++i) {
      SetLeftPinActive(i, i == _leftPinIndex);
      SetRightPinActive(i, i == _rightPinIndex);
    }
    for (const auto& part : _bookPartInfos) part.SpriteRenderer->SetEnabled(false);
    _bookClosedSpriteRenderer->SetEnabled(true);
    _bookOpenedSpriteRenderer->SetEnabled(false);
  }

  void Setup() override {
    On(_pinLeftToucher->onPress, [this] { OnPinLeftTouched(); });
    On(_pinRightToucher->onPress, [this] { OnPinRightTouched(); });
    On(_knifeSnapper->onSnapped, [this] { OnKnifeOrScissorsSnapped(_knifeSnapper); });
    On(_scissorsSnapper->onSnapped, [this] { OnKnifeOrScissorsSnapped(_scissorsSnapper); });
    RefuseWhenDroppedInVain(*this, _knifeSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, _scissorsSnapper->GetDragger());
  }

  void OnKnifeOrScissorsSnapped(const Ref<Snapper>& snapper) {
    StartRoutine(KnifeOrScissorsSnappedCoroutine(snapper));
  }

  void OnPinLeftTouched() {
    // Returns before the remainder below, which is undefined for a count of 0.
    if (_leftPinInfos.Count() == 0) return;
    SetLeftPinActive(_leftPinIndex, false);
    // The index wraps, so a pin that was passed comes round again: with three pins, 2 becomes (2 +
    // 1) % 3 = 0.
    _leftPinIndex = (_leftPinIndex + 1) % _leftPinInfos.Count();
    SetLeftPinActive(_leftPinIndex, true);
    Play(metalInsertSFX);
    HandleIfCorrectPinCombinationIsReached();
  }

  void OnPinRightTouched() {
    if (_rightPinInfos.Count() == 0) return;
    SetRightPinActive(_rightPinIndex, false);
    _rightPinIndex = (_rightPinIndex + 1) % _rightPinInfos.Count();
    SetRightPinActive(_rightPinIndex, true);
    Play(metalInsertSFX);
    HandleIfCorrectPinCombinationIsReached();
  }

  void HandleIfCorrectPinCombinationIsReached() {
    // An empty side has index 0 and count 0, so it stops here, and the pins cannot open the book.
    if (_leftPinIndex >= _leftPinInfos.Count() || _rightPinIndex >= _rightPinInfos.Count()) return;
    if (_leftPinInfos[_leftPinIndex].IsCorrectPin && _rightPinInfos[_rightPinIndex].IsCorrectPin)
      StartRoutine(CorrectPinCombinationIsReachedCoroutine());
  }

  Routine CorrectPinCombinationIsReachedCoroutine() {
    DisableInputs();
    co_await Delay(0.5f);
    co_await Shake(Book(), 0.5f, 0.05f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
    co_await Delay(0.25f);
    // The clasp, its drums and its pins go with the closed cover.
    _bookClosedSpriteRenderer->GetObject()->Hide();
    _bookOpenedSpriteRenderer->SetEnabled(true);
    Play(bookPageSFX);
    // It swells as it opens, to no wider than the card.
    co_await Sequence()
        .Append(ScaleTo(Book(), 1.15f, 0.3f).SetEase(Ease::InOutQuad))
        .Append(ScaleTo(Book(), 1, 0.6f).SetEase(Ease::OutQuad));
    Complete(1);
  }

  // The tool is taken by value: a coroutine keeps its own copy of such a parameter, while a
  // reference might outlive what it refers to.
  Routine KnifeOrScissorsSnappedCoroutine(Ref<Snapper> tool) {
    DisableInputs();
    tool->GetDragger()->ResetPosition(true, true);
    Play(paperTearSFX);
    auto tear = Sequence();
    // All the fades are inserted at time 0 and so overlap: with four parts the cross-fade still
    // takes 0.5 s, where appending them would play one after another.
    for (const auto& part : _bookPartInfos) {
      part.SpriteRenderer->SetEnabled(true);
      part.SpriteRenderer->color = Color::White().WithAlpha(0);
      tear.Insert(0, Fade(part.SpriteRenderer, 1, 0.5f));
    }
    tear.Insert(0, Fade(_bookClosedSpriteRenderer, 0, 0.5f));
    // Sprites on the cover's children get fades of their own beside the cover's; children that are
    // switched off, such as a pin not in use, are passed over.
    for (const auto& child : _bookClosedSpriteRenderer->GetObject()->Children())
      if (child->IsActiveSelf())
        for (const auto& sprite : child->GetAll<Sprite>()) tear.Insert(0, Fade(sprite, 0, 0.5f));
    co_await tear;
    _bookClosedSpriteRenderer->SetEnabled(false);
    co_await Delay(0.25f);
    auto fly = Sequence();
    // The target is the point's local position, so a part lands on its point only if both are
    // placed in the same parent space.
    for (const auto& part : _bookPartInfos)
      fly.Insert(0, LocalMove(part.SpriteRenderer, part.DestinationPoint->LocalPosition(), 0.25f));
    co_await fly;
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level125Stage3);

}  // namespace pondero
