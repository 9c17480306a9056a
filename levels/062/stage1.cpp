#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// Kobo is thirsty, and the drink is the melon itself: the straw goes in, then Kobo goes to the
// straw. The cup and the bottle on the shelf are empty; dragged onto each other's coaster, they
// trade places, until the straw stands in the melon.
class Level62Stage1 : public Stage {
  static constexpr auto KOBO_IDLE = "KoboIdle", KOBO_DRINKS = "KoboDrinks",
                        KOBO_SMILES = "KoboSmiles", KOBO_REFUSES = "KoboRefuses";
  static constexpr float SCALER_ROTATION = 20;
  // He drinks from behind the melon, over its top, rather than in front of it with the straw
  // behind his head: behind the pan and its cords too.
  static constexpr int kBehindThePan = 1;

  Ref<Character> _kobo;
  Ref<TriggerEmitter> _strawPlaceTrigger, _strawTrigger, _koboTrigger;
  Ref<Object> _koboDrinkPos, _scalerStick, _scalerLeft, _scalerRight;
  List<Ref<TriggerEmitter>> _swapObjectParents;
  List<Ref<Dragger>> _swapObjects;
  Ref<Dragger> _straw;
  Sound melonPokeSFX, koboDrinkSFX, scaleTiltSFX;
  FIELDS(Stage, _kobo, _strawPlaceTrigger, _strawTrigger, _koboTrigger, _koboDrinkPos, _scalerStick,
         _scalerLeft, _scalerRight, _swapObjectParents, _swapObjects, _straw, melonPokeSFX,
         koboDrinkSFX, scaleTiltSFX)

  bool _isSwapping = false, _strawOverMelon = false;
  Tween _refusal;

  void Prepare() override { _kobo->PlayAnimation(KOBO_IDLE); }

  void Setup() override {
    // The straw goes in where it is let go: carried past the melon to the cup, it stays in hand.
    TrackOver(*this, _strawPlaceTrigger, ColliderOf(_straw), _strawOverMelon);
    // Let go there while the cup and the bottle trade places, it goes in once they have.
    TakeDropWhenReady(
        *this, _straw, [this] { return _strawOverMelon; }, [this] { return !_isSwapping; },
        [this] { PlaceStraw(ColliderOf(_straw)); });
    for (int i = 0; i < 2; ++i) {
      On(_swapObjectParents[i]->onTriggerEnter2D,
         [this, i](Ref<Collider> other) { Swap(other, i); });
    }
    // The cup and the bottle are empty: Kobo shakes his head at them.
    OnDraggedInto(_koboTrigger, "CustomTag3", [this] {
      if (_refusal.IsActive()) return;
      _refusal = DelayedCall(_kobo->PlayAnimationAndGetLength(KOBO_REFUSES),
                             [this] { _kobo->PlayAnimation(KOBO_IDLE); });
    });
    // The straw or Kobo let go where nothing takes them, and the cup or the bottle unless Kobo
    // has shaken his head at it, wag on their way home.
    for (const auto& thing : GetAllInChildren<Dragger>())
      RefuseWhenDroppedInVain(*this, thing, [this] { return !_refusal.IsActive(); });
  }

  void Swap(const Ref<Collider>& other, int i) {
    if (_isSwapping || !other->HasTag("CustomTag3")) return;
    // Back on its own coaster, a thing has nothing to trade places with.
    const Ref<Object> entering = other->GetObject();
    if (_swapObjects[i]->GetObject() == entering) return;
    _isSwapping = true;
    bool wasDragged = false;
    for (const auto& object : _swapObjects) {
      wasDragged |= object->IsDragging();
      object->Deactivate();
    }
    if (!wasDragged) {
      for (const auto& object : _swapObjects) object->Activate();
      _isSwapping = false;
      return;
    }
    entering->SetParent(_swapObjectParents[i]->GetObject());
    LocalMove(entering, Vec3{0, 0, -1}, 0.3f);
    if (const Ref<Dragger> listed = _swapObjects[i]) {
      listed->SetParent(_swapObjectParents[1 - i]->GetObject());
      LocalMove(listed, Vec3{0, 0, -1}, 1);
    }
    std::swap(_swapObjects[0], _swapObjects[1]);
    WaitAndDo(1, [this] {
      for (const auto& object : _swapObjects) {
        object->Activate();
        object->UpdateAutoResetPosition();
      }
      _isSwapping = false;
    });
  }

  void PlaceStraw(const Ref<Collider>& straw) {
    ReplaceWith(straw->GetObject(), _strawTrigger->GetObject());
    for (const auto& object : _swapObjects) object->Deactivate();
    OnEnter(_strawTrigger, "CustomTag2", [this] { Drink(); });
  }

  void Drink() {
    Play(melonPokeSFX);
    const auto dragger = _kobo->Get<Dragger>();
    dragger->CancelResetPositionAnimation(false);
    dragger->Deactivate();
    _kobo->SetPosition(_koboDrinkPos->Position());
    _kobo->order = kBehindThePan;
    _kobo->PlayAnimation(KOBO_DRINKS);
    Play(koboDrinkSFX);
    Complete(2.6f);
    WaitAndDo(2, [this] {
      _strawTrigger->Hide();
      LocalRotate(_scalerStick, Vec3{0, 0, SCALER_ROTATION}, 0.6f);
      LocalRotate(_scalerLeft, Vec3{0, 0, -SCALER_ROTATION}, 0.6f);
      LocalRotate(_scalerRight, Vec3{0, 0, -SCALER_ROTATION}, 0.6f);
      Play(scaleTiltSFX);
      _kobo->PlayAnimation(KOBO_SMILES);
    });
  }
};

REGISTER_COMPONENT(Level62Stage1);

}  // namespace pondero
