#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// "What is he wearing on his head?" He wears nothing yet, and nothing is not among the answers:
// the hat put on him first makes B true.
class Level123Stage3 : public Stage {
  Sound popSFX;
  Ref<TriggerEmitter> _head;
  Ref<Toucher> _A, _B, _C;
  Ref<Object> _hat2;
  Ref<Dragger> _hatDragger;
  Color _green;
  Ref<Sprite> _Bsprite;
  Ref<Character> _man;
  FIELDS(Stage, popSFX, _head, _A, _B, _C, _hat2, _hatDragger, _green, _Bsprite, _man)

  bool _isWearingHat = false;

  void Setup() override {
    On(_head->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1) || !_hatDragger->IsDragging()) return;
      ReplaceWith(other->GetObject(), _hat2);
      _isWearingHat = true;
      Play(popSFX);
    });
    On(_A->onClick, [this] { Mistake(1); });
    On(_C->onClick, [this] { Mistake(1); });
    On(_B->onClick, [this] {
      if (!_isWearingHat) {
        Mistake(1);
        return;
      }
      _Bsprite->color = _green;
      // Asked what he wears, he is glad to have an answer that is true.
      _man->PlayAnimation("BaldManPleased");
      Complete(0);
    });
    RefuseWhenDroppedInVain(*this, _hatDragger);
  }
};

REGISTER_COMPONENT(Level123Stage3);

}  // namespace pondero
