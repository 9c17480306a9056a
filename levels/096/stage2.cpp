#include "levels/kit/gags.h"
#include "levels/kit/piece_board_stage.h"

namespace pondero {

// A shy horse on a board of four by four: the squares beside it blink, and a tap on one sends it
// a square the other way, away from the finger. It must reach Wanda's star within its moves;
// the candle held to Wanda burns her.
class Level96Stage2 : public PieceBoardStage {
 public:
  Ref<TriggerEmitter> wandaTE;
  Ref<Character> wandaAnimator;
  Sound moveSwishSFX, wandaBurnSFX, wandaHappySFX;
  FIELDS(PieceBoardStage, wandaTE, wandaAnimator, moveSwishSFX, wandaBurnSFX, wandaHappySFX)

  Level96Stage2()
      : PieceBoardStage({.width = 4,
                         .height = 4,
                         .steps = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}},
                         .awayFromTap = true}) {}

 protected:
  void Setup() override {
    PieceBoardStage::Setup();
    On(wandaTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      Play(wandaBurnSFX);
      wandaAnimator->PlayAnimation("WandaBurn");
      Mistake(0, 0.5f);
    });
    // Let go anywhere else, the candle goes back to its saucer.
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>())
      RefuseWhenDroppedInVain(*this, dragger);
  }

  Sound MoveSound() const override { return moveSwishSFX; }

  void OnTargetReached() override {
    Play(wandaHappySFX);
    wandaAnimator->PlayAnimation("WandaHappy");
  }
};

REGISTER_COMPONENT(Level96Stage2);

}  // namespace pondero
