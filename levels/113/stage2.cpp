/*
 * Turns an opponent who dodges into one who can be hit, by way of three triggers wired in Setup.
 * The hammer on the crate brings out the nail, the nail on the foot is swapped for one standing
 * there, and the hammer on that nail sets _isNailed. The base class asks Lands when the button is
 * let go, then runs Landing or Miss.
 */
#include "levels/113/punch_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The opponent dodges every punch. The hammer knocks the nail out of the crate; the nail set on
// his foot and hammered in, he cannot step aside, and any punch lands.
class Level113Stage2 : public Level113PunchStage {
  Sound treeCreakSFX, hammerHitSFX, maleAngrySFX;
  Ref<Character> _man2;
  Ref<Dragger> _hammerDragger;
  Ref<TriggerEmitter> _wood, _foot, _nailTrigger;
  Ref<Object> _animHammer1, _animHamer2, _wood1, _wood2, _nail, _nail2, _fixedNail;
  FIELDS(Level113PunchStage, treeCreakSFX, hammerHitSFX, maleAngrySFX, _man2, _hammerDragger, _wood,
         _foot, _nailTrigger, _animHammer1, _animHamer2, _wood1, _wood2, _nail, _nail2, _fixedNail)

  bool _isNailed = false;

  void Prepare() override {
    _zurur->PlayAnimation("ZururIdle");
    _man2->PlayAnimation("Man2Idle");
  }

  void Setup() override {
    // The base starts the bell and the crowd and wires the punch button; without this call no
    // punch could be thrown.
    Level113PunchStage::Setup();
    const Ref<Object> hammer = _hammerDragger->GetObject();
    On(_wood->onTriggerEnter2D, [this, hammer](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      ReplaceWith(hammer, _animHammer1);
      Play(treeCreakSFX);
      WaitAndDo(0.5f, [this, hammer] {
        ReplaceWith(_wood1, _wood2);
        _nail->Show();
        _animHammer1->Hide();
        // Home first: shown where it hit, it would hit the crate again.
        _hammerDragger->ResetPosition(false, true);
        hammer->Show();
      });
    });
    On(_foot->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_2)) ReplaceWith(other->GetObject(), _nail2);
    });
    On(_nailTrigger->onTriggerEnter2D, [this, hammer](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      ReplaceWith(hammer, _animHamer2);
      WaitAndDo(1, [this] {
        ReplaceWith(_nail2, _fixedNail);
        _animHamer2->Hide();
        // Set a second after the hammer touches the nail, so a punch let go within that second
        // still misses.
        _isNailed = true;
        _man2->PlayAnimation("Man2Nailed");
        Play(hammerHitSFX);
        Play(maleAngrySFX);
      });
    });
    RefuseWhenDroppedInVain(*this, _hammerDragger);
    if (const auto nail = _nail->Get<Dragger>()) RefuseWhenDroppedInVain(*this, nail);
  }

  // The charge is ignored: once he is nailed, a short tap lands as well as a three-second hold.
  bool Lands(bool) override { return _isNailed; }
  int MissMistakeNo() const override { return 1; }

  void Landing() override {
    WaitAndDo(0.25f, [this] {
      _crash1->Show();
      _man2->PlayAnimation("Man2GetsHit");
      Play(punchSFX);
    });
    WaitAndDo(1, [this] { _zurur->PlayAnimation("ZururHappy"); });
  }

  void Miss() override {
    Play(boingSFX);
    WaitAndDo(0.25f, [this] { _man2->PlayAnimation("Man2Dodges"); });
    // Both waits run from the throw: he dodges at 0.25 s, punches at 1 s and hits at 1.25 s,
    // within the base's two-second report delay.
    WaitAndDo(1, [this] {
      _man2->PlayAnimation("Man2Punches");
      WaitAndDo(0.25f, [this] {
        _zurur->PlayAnimation("ZururGetsHit");
        _crash2->Show();
        Play(punchSFX);
      });
    });
  }
};

REGISTER_COMPONENT(Level113Stage2);

}  // namespace pondero
