#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Three keys have fallen off the phone. A key dropped on an empty place is pulled into it and
// stays; once all three are in, they are judged together, each against the place of its own name.
class Level105Stage1 : public Stage {
  static constexpr int kPlacements = 3;
  static constexpr float kPullSeconds = 0.1f;

  Sound popSFX;
  List<Ref<Object>> numbers;
  FIELDS(Stage, popSFX, numbers)

  int _placedNumberAmount = 0;
  bool _correctPlacement = true;

 public:
  // Put on each number as the stage begins, to hear where it is dropped.
  struct NumberObj : Component {
    Ref<Object> transformOfTheNumber;
    Ref<Dropper> dropper;
    Ref<Level105Stage1> level105Stage1;

    void Init(Ref<Object> number, Ref<Dropper> numberDropper, Ref<Level105Stage1> stage) {
      transformOfTheNumber = number;
      dropper = numberDropper;
      level105Stage1 = stage;
      Register();
    }

    void Register() {
      On(dropper->onDropped, [this](List<Ref<Collider>> colliders) {
        level105Stage1->OnDropped(transformOfTheNumber, dropper, colliders);
      });
    }
  };

 private:
  void Setup() override {
    for (const auto& number : numbers) {
      const auto dropper = number->Get<Dropper>();
      number->Add<NumberObj>()->Init(number, dropper, Ref<Level105Stage1>(this));
      RefuseWhenDroppedInVain(*this, dropper->GetDragger());
    }
    // The keys still on the phone only wag at a finger.
    for (const auto& toucher : GetObject()->GetAllInChildren<Toucher>())
      On(toucher->onPress, [toucher] { Refuse(toucher->GetObject()); });
  }

  void OnDropped(const Ref<Object>& number, const Ref<Dropper>& dropper,
                 const List<Ref<Collider>>& colliders) {
    for (const auto& collider : colliders) {
      if (!collider->HasTag(Tags::CUSTOM_TAG_2)) continue;
      const auto dragger = dropper->GetDragger();
      dragger->Deactivate();
      dragger->CancelResetPositionAnimation(false);
      PlaceTheNumber(collider->GetObject(), number);
      return;
    }
  }

  void PlaceTheNumber(const Ref<Object>& field, const Ref<Object>& number) {
    field->Get<BoxCollider>()->SetEnabled(false);
    if (field->Name() != number->Name()) _correctPlacement = false;
    Play(popSFX);
    Move(number, field->Position(), kPullSeconds).OnComplete([this] { SuccessCheck(); });
  }

  void SuccessCheck() {
    ++_placedNumberAmount;
    if (_placedNumberAmount != kPlacements) return;
    if (_correctPlacement)
      Complete(0.5f);
    else
      Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level105Stage1);

}  // namespace pondero
