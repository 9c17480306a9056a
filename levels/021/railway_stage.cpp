/*
 * Counts play time for its stages and calls their OnTimeUp once it passes _targetTime, and gives
 * them shared moves for trains, bears and tied men.
 */
#include "levels/021/railway_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

void Level21RailwayStage::Update() {
  if (!IsPlaying() || _stopTime || _timeUp) return;
  _timer += Time::Delta();
  // _timeUp stays set and ends the next Update early, so OnTimeUp runs once.
  _timeUp = _timer > _targetTime;
  if (_timeUp) OnTimeUp();
}

Tween Level21RailwayStage::MoveTo(const Ref<Object>& object, const Ref<Object>& target,
                                  float seconds) {
  // Local positions are used without conversion, so object and target should share a parent.
  return LocalMove(object, target->LocalPosition(), seconds);
}

void Level21RailwayStage::Spin(const Ref<Object>& object, float secondsPerTurn, float degrees) {
  RotateBy(object, degrees, secondsPerTurn).SetEase(Ease::Linear).SetLoops(kForever);
}

void Level21RailwayStage::Attack(const Ref<Character>& bear, const Ref<Object>& target) {
  bear->PlayAnimation("BearAttacks");
  MoveTo(bear, target, 1).OnComplete([bear] { bear->PlayAnimation("BearIdle"); });
}

void Level21RailwayStage::Wriggle(const Ref<Object>& man, const Sound& voice) {
  if (!IsPlaying() || _wriggle.IsActive()) return;
  Play(voice);
  _wriggle = ShakeRotation(man, 0.4f, 6, {.vibrato = 20});
}

void Level21RailwayStage::RefuseDropsInVain(std::function<bool(const Ref<Dragger>&)> when) {
  for (const Ref<Dragger>& thing : GetAllInChildren<Dragger>(Inactive::Include)) {
    // An empty function would throw std::bad_function_call if called, so it is tested first and
    // counts as yes.
    RefuseWhenDroppedInVain(*this, thing, [when, thing] { return !when || when(thing); });
  }
}

}  // namespace pondero
