#include "levels/113/punch_stage.h"

namespace pondero {

// Only a punch held back for three seconds knocks the tall man out; anything less and he
// punches back. A spring creaks as the punch is nearly ready.
class Level113Stage1 : public Level113PunchStage {
  static constexpr float SFXTime = 2.5f;

  Sound springCreakSFX;
  Ref<Character> _tallMan;
  FIELDS(Level113PunchStage, springCreakSFX, _tallMan)

  bool _sfxPlayed = false;

  void Prepare() override {
    _zurur->PlayAnimation("ZururIdle");
    _tallMan->PlayAnimation("ManIdle");
  }

  void WhileCharging() override {
    if (_powerTimer < SFXTime || _sfxPlayed) return;
    _sfxPlayed = true;
    Play(springCreakSFX);
  }

  void OnPunchThrown() override { _sfxPlayed = true; }
  bool Lands(bool charged) override { return charged; }
  int MissMistakeNo() const override { return 2; }

  void Landing() override {
    WaitAndDo(0.25f, [this] {
      _crash1->Show();
      _tallMan->PlayAnimation("ManGetsHit");
      Play(punchSFX);
    });
    WaitAndDo(1, [this] { _zurur->PlayAnimation("ZururHappy"); });
  }

  void Miss() override {
    Play(boingSFX);
    WaitAndDo(0.5f, [this] {
      _tallMan->PlayAnimation("ManPunches");
      WaitAndDo(0.25f, [this] {
        _crash2->Show();
        _zurur->PlayAnimation("ZururGetsHit");
        Play(punchSFX);
      });
    });
    WaitAndDo(1, [this] { _tallMan->PlayAnimation("ManHappy"); });
  }
};

REGISTER_COMPONENT(Level113Stage1);

}  // namespace pondero
