#include "levels/kit/gags.h"

namespace pondero {

// Kobo builds the model on the box, one brick on another, from the bottom up. Only the place on
// top is open, and only the brick that the picture shows there fits it.
class Level54Stage3 : public Stage {
  struct LegoFeature {
    Ref<TriggerEmitter> legoPlaceTE;
    Ref<Object> legoCorrectPlace;
    Ref<Dragger> legoDragger;
    RECORD_FIELDS(legoPlaceTE, legoCorrectPlace, legoDragger)
  };

  List<LegoFeature> legoFeatures;
  Ref<Character> koboAnimatorController;
  Sound popSFX;
  FIELDS(Stage, legoFeatures, koboAnimatorController, popSFX)

  int placedLegosCount = 0;

  void Prepare() override { koboAnimatorController->PlayAnimation("KoboThinking"); }

  void Setup() override {
    for (const LegoFeature& feature : legoFeatures) {
      On(feature.legoPlaceTE->onTriggerEnter2D,
         [this, feature](Ref<Collider> other) { OnEntered(feature, other); });
      RefuseWhenDroppedInVain(*this, feature.legoDragger);
    }
  }

  void OnEntered(const LegoFeature& place, const Ref<Collider>& other) {
    const Ref<Dragger> brick = other->GetInParent<Dragger>();
    if (!brick) return;
    if (brick != place.legoDragger) {
      // The wrong brick is set on the model for all to see: nothing else is taken meanwhile.
      DisableInputs();
      brick->Deactivate();
      Move(brick, place.legoCorrectPlace, 0.2f);
      Rotate(brick, place.legoCorrectPlace->Angles(), 0.2f).OnComplete([this] {
        Mistake(1, 0.5f);
      });
      return;
    }
    if (!brick->IsDragging()) return;
    place.legoPlaceTE->Deactivate();
    brick->Deactivate();
    Move(brick, place.legoCorrectPlace, 0.2f);
    Rotate(brick, place.legoCorrectPlace->Angles(), 0.2f);
    Play(popSFX);
    Close(legoFeatures[placedLegosCount]);
    if (++placedLegosCount < legoFeatures.Count())
      WaitAndDo(1, [this] { Open(legoFeatures[placedLegosCount]); });
    if (placedLegosCount >= legoFeatures.Count()) {
      koboAnimatorController->PlayAnimation("KoboHappyIdle");
      Complete(0.5f);
    }
  }

  static void Close(const LegoFeature& place) {
    place.legoPlaceTE->Deactivate();
    place.legoPlaceTE->Get<Collider>()->SetEnabled(false);
  }

  static void Open(const LegoFeature& place) {
    place.legoPlaceTE->Activate();
    place.legoPlaceTE->Get<Collider>()->SetEnabled(true);
  }
};

REGISTER_COMPONENT(Level54Stage3);

}  // namespace pondero
