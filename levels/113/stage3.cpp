#include "levels/113/punch_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// No punch hurts a head of rock. Zurur dragged back into the ropes is flung head first into the
// rock instead; once he has raised his gloves to punch, he stays where he is.
class Level113Stage3 : public Level113PunchStage {
  Sound maleStruggleSFX, rocketLaunchSFX;
  Ref<Character> _zurur2, _rock;
  Ref<TriggerEmitter> _zururTrigger;
  Ref<Object> _rope2, _rope1, _ropesSlack;
  Ref<Object> _target;
  Ref<Dragger> _zururDragger;
  FIELDS(Level113PunchStage, maleStruggleSFX, rocketLaunchSFX, _zurur2, _rock, _zururTrigger,
         _rope2, _rope1, _ropesSlack, _target, _zururDragger)

  void Setup() override {
    Level113PunchStage::Setup();
    On(_zururTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_1)) IntoTheRopes();
    });
    RefuseWhenDroppedInVain(*this, _zururDragger);
  }

  void OnPunchPressed() override { _zururDragger->Deactivate(); }
  bool Lands(bool) override { return false; }
  int MissMistakeNo() const override { return 1; }
  void Landing() override {}

  void Miss() override {
    Play(boingSFX);
    WaitAndDo(1, [this] {
      _rock->PlayAnimation("BruiserPunches");
      WaitAndDo(0.25f, [this] {
        _crash2->Show();
        _zurur->PlayAnimation("ZururGetsHit");
        Play(punchSFX);
      });
    });
  }

  // The stretched ropes take the dragged Zurur's place and fling him back out, head first.
  void IntoTheRopes() {
    _zururTrigger->GetObject()->Hide();
    ReplaceWith(_rope1, _rope2);
    _zururDragger->Deactivate();
    _zurur->GetObject()->Hide();
    _zurur2->GetObject()->Show();
    Play(maleStruggleSFX);
    StopCrowdSound();
    Complete(2);
    WaitAndDo(0.5f, [this] {
      // Let go, they spring back straight: the pull that drew them out is spent.
      ReplaceWith(_rope2, _ropesSlack);
      Play(rocketLaunchSFX);
      LocalMove(_zurur2, _target->LocalPosition(), 0.5f).OnComplete([this] {
        _crash1->Show();
        _rock->PlayAnimation("BruiserGetsHit");
        Play(punchSFX);
        // He bounces off the rock and comes down on his feet.
        WaitAndDo(0.5f, [this] {
          _zurur2->PlayAnimation("ZururHappy");
          LocalMoveY(_zurur2, _zurur->LocalPosition().y, 0.3f).SetEase(Ease::InQuad);
        });
      });
    });
  }
};

REGISTER_COMPONENT(Level113Stage3);

}  // namespace pondero
