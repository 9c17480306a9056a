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

  // Characters, not entries: a friend counts once it is held in its frame, however often it was
  // brushed past the frame before.
  bool framed[kCharacterCount] = {};

  void Prepare() override {}

  void Setup() override {
    std::ranges::fill(framed, false);
    On(square->onTriggerEnter2D, [this](Ref<Collider> other) { OnTriggerEntered(other, cat); });
    On(diamond->onTriggerEnter2D, [this](Ref<Collider> other) { OnTriggerEntered(other, alien); });
    On(circle->onTriggerEnter2D, [this](Ref<Collider> other) { OnTriggerEntered(other, zurur); });
    const Ref<Snapper> friends[kCharacterCount] = {cat, alien, zurur};
    for (int i = 0; i < kCharacterCount; ++i) {
      On(friends[i]->onSnapped, [this, i](Ref<TriggerEmitter>) { OnFramed(i); });
      RefuseWhenDroppedInVain(*this, friends[i]->GetDragger());
    }
  }

  void OnTriggerEntered(const Ref<Collider>& col, const Ref<Snapper>& target) {
    if (col->GetObject()->HasTag(kCharacter) && col->GetObject() != target->GetObject())
      Mistake(0, 0);
  }

  void OnFramed(int i) {
    if (std::exchange(framed[i], true)) return;
    Play(popSFX);
    if (std::ranges::all_of(framed, [](bool held) { return held; })) Complete(0);
  }
};

REGISTER_COMPONENT(Level107Stage1);

}  // namespace pondero
