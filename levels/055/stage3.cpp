#include "levels/055/seat.h"
#include "levels/kit/gags.h"

namespace pondero {

// There is no E to finish the word, but an F with a line under it makes one: lay the underscore in
// the gap first, then the F on it.
class Level55Stage3 : public Stage {
  List<Ref<Snapper>> _underscoreSnappers;
  Ref<Object> _underscoreDropPoint, _letterFTransform;
  Ref<TriggerEmitter> _letterEPlaceHolderTriggerEmitter;
  Sound popSFX;
  FIELDS(Stage, _underscoreSnappers, _underscoreDropPoint, _letterFTransform,
         _letterEPlaceHolderTriggerEmitter, popSFX)

  bool _isAnyUnderscoreSnapped = false;

  void Setup() override {
    // Let go where nothing takes it, a piece wags on its way home.
    for (const auto& piece : GetAllInChildren<Dragger>()) RefuseWhenDroppedInVain(*this, piece);
    for (const auto& underscore : _underscoreSnappers)
      On(underscore->onSnapped, [this, underscore] { Snapped(underscore); });
    On(_letterEPlaceHolderTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag("CustomTag1") && !other->HasTag("CustomTag2")) return;
      const OptionalRef<Dragger> dragger = other->GetInChildren<Dragger>();
      if (!dragger || !dragger->IsDragging()) return;
      if (!_isAnyUnderscoreSnapped || !other->HasTag("CustomTag1")) return Mistake(1, 1);
      dragger->CancelDrag(false);
      _letterFTransform->SetPosition(_letterEPlaceHolderTriggerEmitter->Position());
      Complete(1);
    });
  }

  void Snapped(const Ref<Snapper>& underscore) {
    Seat(underscore, _underscoreDropPoint);
    _underscoreDropPoint->Get<Collider>()->SetEnabled(false);
    for (const auto& collider : underscore->GetAllInChildren<Collider>())
      collider->SetEnabled(false);
    Play(popSFX);
    _isAnyUnderscoreSnapped = true;
  }
};

REGISTER_COMPONENT(Level55Stage3);

}  // namespace pondero
