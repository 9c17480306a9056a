#pragma once

#include "levels/kit/stage.h"

// The boxing match of level 113: Zurur punches when the button is let go, as hard as it was held
// long. Each stage decides whether the punch lands, and what follows.
namespace pondero {

class Level113PunchStage : public Stage {
 protected:
  static constexpr float TargetTime = 3.0f;

  Sound boxingBellSFX, crowdLoopSFX, boingSFX, punchSFX;
  Ref<Character> _zurur;
  Ref<Toucher> _punchBtn;
  Ref<Object> _crash1, _crash2;
  // How long the button is held, on the dial beside it.
  OptionalRef<Sprite> _powerDial;
  // Who is tapped for nothing: a wag, no mistake.
  List<Ref<Toucher>> _bystanders;
  FIELDS(Stage, boxingBellSFX, crowdLoopSFX, boingSFX, punchSFX, _zurur, _punchBtn, _crash1,
         _crash2, _powerDial, _bystanders)

  bool _startTimer = false, _canPunch = false;
  float _powerTimer = 0;
  SoundHandle _crowdSound;

  void Setup() override;
  void Update() override;
  void StopCrowdSound();

  // Before the press is taken: stage 3 takes Zurur from the player's hands.
  virtual void OnPunchPressed() {}
  // Every frame, the button held or not: stage 1 creaks as the punch is nearly charged.
  virtual void WhileCharging() {}
  virtual void OnPunchThrown() {}
  virtual bool Lands(bool charged) = 0;
  // The opponent's side of a punch that lands, or of one that misses; then the report.
  virtual void Landing() = 0;
  virtual void Miss() = 0;
  virtual int MissMistakeNo() const = 0;
};

}  // namespace pondero
