#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// Pairs of letter cards, face down. Two are turned at a try: a pair vanishes, two that differ turn
// back, and that is a mistake.
class Level55Stage4 : public Stage {
  struct CardInfo {
    Ref<Toucher> Toucher;
    Ref<WorldText> Text;
  };

  List<Ref<Object>> _cards;
  Vec3 _cardBackFaceLocalRotation{0, 180, 0}, _cardBackFaceHalfLocalRotation{0, 90, 0},
      _cardFrontFaceLocalRotation{0, 0, 0}, _cardFrontFaceHalfLocalRotation{0, 90, 0};
  Color _cardLetterTextRegularColor = Color::Black(),
        _cardLetterTextMaskedColor = Color::Black().WithAlpha(0.25f);
  Sound levelStartSFX, cardFlipSFX, matchSparkleSFX;
  FIELDS(Stage, _cards, _cardBackFaceLocalRotation, _cardBackFaceHalfLocalRotation,
         _cardFrontFaceLocalRotation, _cardFrontFaceHalfLocalRotation, _cardLetterTextRegularColor,
         _cardLetterTextMaskedColor, levelStartSFX, cardFlipSFX, matchSparkleSFX)

  List<CardInfo> _cardInfos;
  std::optional<CardInfo> _lastOpenedCardInfo;
  int _matchedCardsCount = 0;

  void Prepare() override {
    for (const auto& card : _cards) {
      const CardInfo info{card->GetInChildren<Toucher>(), card->GetInChildren<WorldText>()};
      info.Toucher->SetLocalAngles(_cardBackFaceLocalRotation);
      ShowBack(info, true);
      _cardInfos.push_back(info);
    }
  }

  void Setup() override {
    Play(levelStartSFX);
    for (const CardInfo& card : _cardInfos)
      On(card.Toucher->onClick, [this, card] { StartRoutine(Turn(card)); });
  }

  // The letter shows faintly through the back; the back's pattern hides the rest.
  void ShowBack(const CardInfo& card, bool back) {
    card.Text->color = back ? _cardLetterTextMaskedColor : _cardLetterTextRegularColor;
    if (const Ref<Object> pattern = card.Toucher->GetObject()->Find("back"))
      pattern->SetActive(back);
  }

  Routine Turn(CardInfo card) {
    card.Toucher->Deactivate();
    Play(cardFlipSFX);
    const Tween turning = TurnToFace(card);
    if (!_lastOpenedCardInfo) {
      _lastOpenedCardInfo = card;
      co_return;
    }
    const Guid hold = DisableInputs();
    co_await turning;
    const CardInfo open = *_lastOpenedCardInfo;
    if (card.Text->text == open.Text->text) {
      co_await Delay(0.2f);
      Play(matchSparkleSFX);
      Vanish(card);
      Vanish(open);
      if (++_matchedCardsCount == _cards.Count() / 2) {
        Complete(1);
        co_return;
      }
    } else {
      const Tween back = TurnToBack(card);
      co_await TurnToBack(open);
      co_await back;
      Mistake(1);
    }
    _lastOpenedCardInfo.reset();
    EnableInputs(hold);
  }

  // Sequences, so that a turn ends with the stage: begun again while a card turns, the stage
  // is built anew, and the turn's last half would colour a letter that is gone.
  TweenSequence TurnToFace(CardInfo card) {
    return Sequence()
        .Append(LocalRotate(card.Toucher, _cardFrontFaceHalfLocalRotation, 0.25f))
        .Call([this, card] { ShowBack(card, false); })
        .Append(LocalRotate(card.Toucher, _cardFrontFaceLocalRotation, 0.25f));
  }

  TweenSequence TurnToBack(CardInfo card) {
    return Sequence()
        .Append(LocalRotate(card.Toucher, _cardBackFaceHalfLocalRotation, 0.25f))
        .Call([this, card] { ShowBack(card, true); })
        .Append(LocalRotate(card.Toucher, _cardBackFaceLocalRotation, 0.25f))
        .Call([card] { card.Toucher->Activate(); });
  }

  void Vanish(const CardInfo& card) {
    ScaleTo(card.Toucher, 0, 0.5f).OnComplete([card] { card.Toucher->Hide(); });
  }
};

REGISTER_COMPONENT(Level55Stage4);

}  // namespace pondero
