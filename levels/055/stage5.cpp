/*
 * Two cards and the question mark each listen for something dragged onto them. The fitting piece,
 * still in the hand, makes a card run Merge, which writes the answer on it and sets its flag. The
 * question mark goes by those flags and the tag of what is brought, so a merge has to come first.
 */
#include "engine/text/world_text.h"
#include "levels/kit/gags.h"

namespace pondero {

// No card says 13, but a 3 laid on the 1 (or a 1 on the 3) does, and the merged card then answers.
class Level55Stage5 : public Stage {
  // Only written to the texts, never compared: the flags decide whether an answer is right.
  static constexpr auto ANSWER_STRING = "13";

  Ref<Dragger> _option2TextDragger, _option4TextDragger;
  Ref<TriggerEmitter> _option2TextTriggerEmitter, _option4TextTriggerEmitter,
      _questionMarkTriggerEmitter;
  Ref<Collider> _option2TextCollider, _option4TextCollider;
  Ref<WorldText> _option2Text, _option4Text, _questionMarkText;
  Sound mergePopSFX;
  FIELDS(Stage, _option2TextDragger, _option4TextDragger, _option2TextTriggerEmitter,
         _option4TextTriggerEmitter, _questionMarkTriggerEmitter, _option2TextCollider,
         _option4TextCollider, _option2Text, _option4Text, _questionMarkText, mergePopSFX)

  bool _areNumbersMergedOnOption2 = false, _areNumbersMergedOnOption4 = false;

  // One of the two cards that a piece can be laid on.
  struct Option {
    Ref<TriggerEmitter> trigger;
    std::string pieceTag;
    Ref<Dragger> dragger;
    Ref<Collider> collider;
    Ref<WorldText> text;
    // Points at the stage's own flag. The listeners keep copies of the Option, and a plain bool
    // would be set in the copy, where the question mark's listener couldn't see it.
    bool* merged;
  };

  void Setup() override {
    // Let go where nothing takes it, a piece wags on its way home.
    for (const auto& piece : GetAllInChildren<Dragger>()) RefuseWhenDroppedInVain(*this, piece);
    for (const Option& option :
         {Option{_option2TextTriggerEmitter, "CustomTag4", _option2TextDragger,
                 _option2TextCollider, _option2Text, &_areNumbersMergedOnOption2},
          Option{_option4TextTriggerEmitter, "CustomTag2", _option4TextDragger,
                 _option4TextCollider, _option4Text, &_areNumbersMergedOnOption4}}) {
      // The option is captured by value because the list it comes from is gone once Setup ends.
      On(option.trigger->onTriggerEnter2D, [this, option](Ref<Collider> other) {
        const OptionalRef<Dragger> piece = other->GetInChildren<Dragger>();
        if (!other->HasTag(option.pieceTag) || !piece || !piece->IsDragging()) return;
        Merge(option, piece);
      });
    }
    On(_questionMarkTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      const OptionalRef<Dragger> dragger = other->GetInChildren<Dragger>();
      if (!dragger || !dragger->IsDragging()) return;
      // Each tag goes with its own flag: after a merge on option 2, CustomTag1 wins, but
      // CustomTag3 is still a mistake.
      if ((other->HasTag("CustomTag1") && _areNumbersMergedOnOption2) ||
          (other->HasTag("CustomTag3") && _areNumbersMergedOnOption4)) {
        dragger->CancelDrag(false);
        dragger->Hide();
        _questionMarkText->text = ANSWER_STRING;
        return Complete(1);
      }
      dragger->Deactivate();
      Mistake(1, 1);
    });
  }

  // The piece is hidden and the card's text rewritten, so one object carries the whole number.
  void Merge(const Option& option, const Ref<Dragger>& piece) {
    piece->Deactivate();
    piece->Hide();
    option.dragger->Deactivate();
    option.collider->SetEnabled(false);
    option.text->text = ANSWER_STRING;
    Play(mergePopSFX);
    *option.merged = true;
  }
};

REGISTER_COMPONENT(Level55Stage5);

}  // namespace pondero
