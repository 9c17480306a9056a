#include "levels/113/punch_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

namespace {
constexpr auto ZURUR_PUNCH_READY_ANIM_STATE = "ZururPunchReady",
               ZURUR_PUNCHES_ANIM_STATE = "ZururPunches",
               ZURUR_PUNCHES2_ANIM_STATE = "ZururPunches2";
constexpr float kReportDelay = 2;
}  // namespace

void Level113PunchStage::Setup() {
  Play(boxingBellSFX);
  _crowdSound = Audio::PlayLooping(crowdLoopSFX);
  On(_punchBtn->onPress, [this] {
    OnPunchPressed();
    _startTimer = true;
    _zurur->PlayAnimation(ZURUR_PUNCH_READY_ANIM_STATE);
  });
  On(_punchBtn->onRelease, [this] {
    _startTimer = false;
    // Cut short, as the game lost the focus, the press throws no punch: the fist is charged again
    // from nothing.
    if (_punchBtn->WasCutShort()) {
      _powerTimer = 0;
      return;
    }
    _canPunch = true;
  });
  for (const auto& bystander : _bystanders)
    On(bystander->onPress, [bystander] { Refuse(bystander->GetObject()); });
}

void Level113PunchStage::Update() {
  Stage::Update();
  if (_startTimer) _powerTimer += Time::Delta();
  if (_powerDial) _powerDial->fill = std::min(_powerTimer / TargetTime, 1.0f);
  WhileCharging();
  if (!_canPunch) return;
  _canPunch = false;
  OnPunchThrown();
  const bool charged = _powerTimer >= TargetTime;
  _zurur->PlayAnimation(charged ? ZURUR_PUNCHES2_ANIM_STATE : ZURUR_PUNCHES_ANIM_STATE);
  if (Lands(charged)) {
    Landing();
    StopCrowdSound();
    Complete(kReportDelay);
  } else {
    Miss();
    StopCrowdSound();
    Mistake(MissMistakeNo(), kReportDelay);
  }
}

// Sounds have no fade of their own: the crowd falls silent half a second on.
void Level113PunchStage::StopCrowdSound() {
  if (!_crowdSound.IsPlaying()) return;
  WaitAndDo(0.5f, [sound = _crowdSound] { sound.Stop(); });
}

}  // namespace pondero
