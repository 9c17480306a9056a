#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Three frames, three friends: each goes through the frame of its own colour. Touching another's
// frame is a mistake at once, even on the way to its own.
class Level107Stage1 : public Stage {
  static constexpr auto kCharacter = "CustomTag1";
  static constexpr int kCharacterCount = 3;

  Sound popSFX;
  Ref<TriggerEmitter> square, diamond, circle;
  Ref<Snapper> cat, alien, zurur;
  FIELDS(Stage, popSFX, square, diamond, circle, cat, alien, zurur)

  // Entries, not characters: the snap holds each one in its frame, so each enters once.
  int correctSnaps = 0;

  void Prepare() override {}

  void Setup() override {
    On(square->onTriggerEnter2D, [this](Ref<Collider> other) { OnTriggerEntered(other, cat); });
    On(diamond->onTriggerEnter2D, [this](Ref<Collider> other) { OnTriggerEntered(other, alien); });
    On(circle->onTriggerEnter2D, [this](Ref<Collider> other) { OnTriggerEntered(other, zurur); });
    for (const auto& snapper : {cat, alien, zurur})
      RefuseWhenDroppedInVain(*this, snapper->GetDragger());
  }

  void OnTriggerEntered(const Ref<Collider>& col, const Ref<Snapper>& target) {
    if (!col->GetObject()->HasTag(kCharacter)) return;
    if (col->GetObject() != target->GetObject()) {
      Mistake(0, 0);
      return;
    }
    Play(popSFX);
    if (++correctSnaps == kCharacterCount) Complete(0);
  }
};

REGISTER_COMPONENT(Level107Stage1);

}  // namespace pondero
