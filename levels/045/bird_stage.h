#pragma once

#include "levels/045/agent_stage.h"

namespace pondero {

// Birds fly past the agent one after another, and one that touches him takes him down with it.
class Level45BirdStage : public Level45AgentStage {
 protected:
  static constexpr auto kBird = "CustomTag1";
  static constexpr auto AGENT_IDLE = "AgentIdle", AGENT_JUMP = "AgentJump";
  static constexpr auto AGENT_MISTAKE = "AgentFallsWithBird", BIRD_MISTAKE = "BirdFalls";

  List<Ref<Object>> birds;
  Sound boingShortSFX, bonkSFX;
  FIELDS(Level45AgentStage, birds, boingShortSFX, bonkSFX)

  Tween _birdSeq, _jumpSeq;
  Ref<Toucher> _agentToucher;
  Ref<TriggerEmitter> _agentTrigger;
  float _startHeight = 0;

  void Prepare() override { agent->PlayAnimation(AGENT_IDLE); }
  void OnDeactivate() override;

  // Fetches the agent's tools, and sends the birds: once through, or round and round.
  TweenSequence SendTheBirds(bool endless);
  void Hit(const Ref<Object>& bird);
};

}  // namespace pondero
