/*
 * Keeps a running count for three kinds of fruit and compares it with fixed targets at each snap.
 * Setup ties a Kind to each piece's snap; Collect then does the same work for whichever kind it is
 * handed, but looks at all three lists to see whether the shopping is done.
 */
#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// The shopping list says how many of each: two apples, four bananas, three lemons. Each piece
// dropped in the basket is counted at the till; one too many of a kind is a mistake.
class Level47Stage3 : public Stage {
  static constexpr int TARGET_APPLE_COUNT = 2, TARGET_BANANA_COUNT = 4, TARGET_LEMON_COUNT = 3;

  List<Ref<Snapper>> _appleSnappers, _bananaSnappers, _lemonSnappers;
  Ref<WorldText> _appleCountText, _bananaCountText, _lemonCountText;
  Sound levelStartSFX, purchaseRegisterSFX;
  FIELDS(Stage, _appleSnappers, _bananaSnappers, _lemonSnappers, _appleCountText, _bananaCountText,
         _lemonCountText, levelStartSFX, purchaseRegisterSFX)

  List<Ref<Snapper>> _collectedApples, _collectedBananas, _collectedLemons;

  // collected points at one of the member lists, so copies of a Kind still add to the same count.
  struct Kind {
    List<Ref<Snapper>>* collected;
    Ref<WorldText> text;
    int target;
  };

  void Setup() override {
    Play(levelStartSFX);
    const Kind kinds[] = {{&_collectedApples, _appleCountText, TARGET_APPLE_COUNT},
                          {&_collectedBananas, _bananaCountText, TARGET_BANANA_COUNT},
                          {&_collectedLemons, _lemonCountText, TARGET_LEMON_COUNT}};
    const List<Ref<Snapper>>* pieces[] = {&_appleSnappers, &_bananaSnappers, &_lemonSnappers};
    // The handlers outlive Setup's local arrays, so each takes its own copy of the Kind.
    for (int k = 0; k < 3; ++k)
      for (const Ref<Snapper>& piece : *pieces[k])
        On(piece->onSnapped, [this, piece, kind = kinds[k]] { Collect(piece, kind); });
  }

  void Collect(const Ref<Snapper>& piece, const Kind& kind) {
    kind.collected->push_back(piece);
    kind.text->text = std::to_string(kind.collected->Count());
    PunchScale(kind.text, 0.3f, 0.3f);
    Play(purchaseRegisterSFX);
    piece->Hide();
    // Completion is tested before excess: with 2 apples, 4 bananas and 2 lemons, a third lemon
    // completes the stage, while a third apple makes 3 > 2 and is a mistake.
    if (_collectedApples.Count() == TARGET_APPLE_COUNT &&
        _collectedBananas.Count() == TARGET_BANANA_COUNT &&
        _collectedLemons.Count() == TARGET_LEMON_COUNT) {
      Complete(0);
    } else if (kind.collected->Count() > kind.target) {
      kind.text->color = Color::Rgb(0xD22F27);
      Mistake(1, 0);
    }
  }
};

REGISTER_COMPONENT(Level47Stage3);

}  // namespace pondero
