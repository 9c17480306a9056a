#include "engine/text/world_text.h"
#include "levels/052/fly_stage.h"
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// The fly will not be caught by hand, but the word "mosquito" in the question can be dragged into
// the spider's web.
class Level52Stage1 : public Level52FlyStage {
  Ref<WorldText> mosquitoText;
  Ref<Collider> web;
  FIELDS(Level52FlyStage, mosquitoText, web)

  bool overWeb = false;

  void Setup() override {
    Level52FlyStage::Setup();
    // The web takes the word where it is let go: carried past it, on the way to the mosquito or
    // the girl, the word stays in hand, and let go anywhere else it goes back to the question.
    const Ref<Dragger> word = mosquitoText->Get<Dragger>();
    TrackOver(*this, mosquitoText->Get<TriggerEmitter>(), web, overWeb);
    On(word->onDragEnded, [this, word] {
      // Its middle on the web: a word barely moved in the question, pulled onto the card's top,
      // brushes the web with a corner only.
      if (!overWeb || !web->OverlapPoint(mosquitoText->Position().XY())) return;
      word->CancelResetPositionAnimation();
      Complete();
      girlAnimator->PlayAnimation("GirlHappy");
      Fade(mosquitoText, 0, 0.5f);
      FadeAll(flyToucher, 0, 0.5f);
      word->Deactivate();
    });
    RefuseWhenDroppedInVain(*this, word);
  }
};

REGISTER_COMPONENT(Level52Stage1);

}  // namespace pondero
