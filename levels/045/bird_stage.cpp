/*
 * Flies the birds across in one sequence and brings both agent and bird down when they touch.
 * SendTheBirds has to run before Hit, because it fetches the trigger Hit switches off and records
 * the height he falls back to.
 */
#include "levels/045/bird_stage.h"

namespace pondero {

void Level45BirdStage::OnDeactivate() {
  Level45AgentStage::OnDeactivate();
  _jumpSeq.Kill();
  _birdSeq.Kill();
}

TweenSequence Level45BirdStage::SendTheBirds(bool endless) {
  _agentToucher = agent->Get<Toucher>();
  _agentTrigger = agent->Get<TriggerEmitter>();
  _startHeight = agent->LocalPosition().y;
  auto flight = Sequence();
  // A bird crosses to the mirror of its own x: from 5 it flies to -5.
  for (auto bird : birds) flight.Append(LocalMoveX(bird, -bird->LocalPosition().x, 2));
  if (endless) flight.SetLoops(kForever);
  _birdSeq = flight;
  return flight;
}

void Level45BirdStage::Hit(const Ref<Object>& bird) {
  _agentTrigger->Deactivate();
  _jumpSeq.Kill();
  _birdSeq.Kill();
  Mistake(0, 0);
  bird->Get<Character>()->PlayAnimation(BIRD_MISTAKE);
  agent->PlayAnimation(AGENT_MISTAKE);
  Play(bonkSFX);
  LocalMoveY(bird, -1.5f, 2).SetSpeedBased();
  LocalMoveY(agent, _startHeight, 2).SetSpeedBased();
  if (bird->Position().x < agent->Position().x) {
    const Vec3 scale = agent->Scale();
    agent->SetScale({-scale.x, scale.y, scale.z});
  }
}

}  // namespace pondero
