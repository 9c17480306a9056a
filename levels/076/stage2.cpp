#include "engine/text/world_text.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Letters swap within a side, and the disc in the middle turns half a turn, taking a place from
// each side to the other. Two turns to make the left side's letters the same.
class Level76Stage2 : public Stage {
  struct letterPlaceFeature {
    Ref<TriggerEmitter> letterPlaceTE;
    Ref<Dragger> holdingDragger;
    Ref<Object> letterPlaceParent;
    bool isLeft = false;
    RECORD_FIELDS(letterPlaceTE, holdingDragger, letterPlaceParent, isLeft)
  };

  Ref<Toucher> rotatingToucher;
  Ref<WorldText> remainingRotationText;
  Ref<Object> rotatingObjectParent;
  List<letterPlaceFeature> letterPlaces;
  List<Ref<TriggerEmitter>> RotatingletterPlaceTEs;
  int remainingRotations = 2;
  Sound rotateSFX, letterSwapSFX;
  FIELDS(Stage, rotatingToucher, remainingRotationText, rotatingObjectParent, letterPlaces,
         RotatingletterPlaceTEs, remainingRotations, rotateSFX, letterSwapSFX)

  void Prepare() override {}

  void Setup() override {
    On(rotatingToucher->onClick, [this] { RotateObject(); });
    // A letter swaps where it is let go, not on the places that it passes on the way there.
    for (const letterPlaceFeature& place : letterPlaces) {
      const Ref<Dragger> letter = place.holdingDragger;
      On(letter->onDragEnded, [this, letter] { Drop(letter); });
    }
  }

  static bool IsOver(const letterPlaceFeature& place, const Ref<Dragger>& letter) {
    const auto area = place.letterPlaceTE->GetObject()->Get<Collider>();
    const auto there = letter->GetObject()->Get<Collider>();
    return area && there && area->IsTouching(there);
  }

  void Drop(const Ref<Dragger>& letter) {
    letterPlaceFeature* from = nullptr;
    for (letterPlaceFeature& place : letterPlaces)
      if (place.holdingDragger == letter) from = &place;
    if (!from) return;
    letterPlaceFeature* target = nullptr;
    bool overOtherSide = false;
    for (letterPlaceFeature& place : letterPlaces) {
      if (&place == from || !IsOver(place, letter)) continue;
      if (place.isLeft == from->isLeft) {
        target = &place;
      } else {
        overOtherSide = true;
      }
    }
    if (!target) {
      // Over a place on the other side: letters only swap within a side.
      if (overOtherSide) Refuse(letter->GetObject());
      return;
    }
    Play(letterSwapSFX);
    const auto previous = target->holdingDragger;
    letter->GetObject()->SetParent(target->letterPlaceParent);
    letter->ResetPosition(true, true);
    previous->GetObject()->SetParent(from->letterPlaceParent);
    previous->ResetPosition(true, true);
    from->holdingDragger = previous;
    target->holdingDragger = letter;
  }

  // The board is judged as the disc comes to rest: no letter moves while it turns.
  void RotateObject() {
    Play(rotateSFX);
    rotatingToucher->Deactivate();
    const Guid still = DisableInputs();
    RotateBy(rotatingObjectParent, -180, 0.5f).OnComplete([this, still] {
      EnableInputs(still);
      Turned();
    });
  }

  void Turned() {
    rotatingToucher->Activate();
    --remainingRotations;
    remainingRotationText->SetText(std::to_string(remainingRotations));
    for (const auto& trigger : RotatingletterPlaceTEs)
      for (letterPlaceFeature& place : letterPlaces)
        if (place.letterPlaceTE == trigger) place.isLeft = !place.isLeft;
    std::vector<const letterPlaceFeature*> left;
    for (const letterPlaceFeature& place : letterPlaces)
      if (place.isLeft) left.push_back(&place);
    if (left.empty()) return;
    if (left.size() >= 2 && left[0]->holdingDragger->GetObject()->Tag() ==
                                left[1]->holdingDragger->GetObject()->Tag()) {
      Complete(0.5f);
    } else if (remainingRotations < 1) {
      Mistake(1, 0.5f);
    }
  }
};

REGISTER_COMPONENT(Level76Stage2);

}  // namespace pondero
