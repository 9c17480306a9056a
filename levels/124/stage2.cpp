#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The man at the top has to get down. The car goes no higher than the middle floor until the
// missing piece of its shaft is in place; at the top its gate opens and he can step in. The stairs
// are broken.
class Level124Stage2 : public Stage {
  static constexpr int kTopFloor = 2;

  Sound stairsFallSFX, elevatorDingSFX, slideUpSFX;
  Ref<Character> _man, _man2, _man3;
  Ref<TriggerEmitter> _trigger, _stairs, _liftTrigger;
  Ref<Swiper> _lift;
  Ref<Object> _closedGate, _openGate;
  Ref<Dragger> _shaft;
  List<Ref<Object>> _floors;
  Ref<Object> _successTarget;
  FIELDS(Stage, stairsFallSFX, elevatorDingSFX, slideUpSFX, _man, _man2, _man3, _trigger, _stairs,
         _liftTrigger, _lift, _closedGate, _openGate, _shaft, _floors, _successTarget)

  int _curFloor = 0;
  bool _canMoveUp = false;

  void Setup() override {
    // Behind the shut gate there is no way in: the car's trigger opens with the gate.
    _liftTrigger->Deactivate();
    On(_trigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      _shaft->Deactivate();
      _canMoveUp = true;
      Play(slideUpSFX);
    });
    On(_liftTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_2)) Board(other->GetObject());
    });
    On(_lift->swipeOptions[0].onSwiped, [this] { Up(); });
    On(_lift->swipeOptions[1].onSwiped, [this] { Down(); });
    On(_stairs->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_2)) Stairs();
    });
    RefuseWhenDroppedInVain(*this, _shaft);
    RefuseWhenDroppedInVain(*this, _man->Get<Dragger>());
  }

  Tween MoveTo(int floor) {
    const auto target = std::clamp(floor, 0, static_cast<int>(_floors.size()) - 1);
    return LocalMoveY(_lift, _floors[target]->LocalPosition().y, 0.5f);
  }

  void Up() {
    if (_curFloor == kTopFloor) return;
    _curFloor = _canMoveUp ? _curFloor + 1 : 1;
    _lift->Deactivate();
    MoveTo(_curFloor).OnComplete([this] {
      Play(elevatorDingSFX);
      _lift->Activate();
      if (_curFloor != kTopFloor) return;
      _lift->Deactivate();
      ReplaceWith(_closedGate, _openGate);
      _liftTrigger->Activate();
    });
  }

  void Down() {
    if (_curFloor == 0) return;
    --_curFloor;
    _lift->Deactivate();
    MoveTo(_curFloor).OnComplete([this] {
      Play(elevatorDingSFX);
      _lift->Activate();
    });
  }

  void Board(const Ref<Object>& man) {
    man->Hide();
    ReplaceWith(_openGate, _closedGate);
    MoveTo(0).OnComplete([this] {
      Play(elevatorDingSFX);
      ReplaceWith(_closedGate, _openGate);
      _man3->GetObject()->SetParent(GetObject());
      _man3->GetObject()->Show();
      _man3->PlayAnimation("ManWalk");
      LocalMoveX(_man3, _successTarget->LocalPosition().x, 0.5f).OnComplete([this] {
        _man3->PlayAnimation("ManIdle");
      });
    });
    Complete(3);
  }

  void Stairs() {
    ReplaceWith(_man->GetObject(), _man2->GetObject());
    _man2->PlayAnimation("ManWalk");
    Play(stairsFallSFX);
    DelayedCall(1, [this] { _man2->PlayAnimation("ManFalls"); });
    DelayedCall(2, [this] { _man2->PlayAnimation("ManFaints"); });
    Mistake(1, 2);
  }
};

REGISTER_COMPONENT(Level124Stage2);

}  // namespace pondero
