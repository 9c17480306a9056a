#include "levels/045/bird_stage.h"

namespace pondero {

// Birds come one by one at the height of his head. A tap, and he jumps over the next.
class Level45Stage2 : public Level45BirdStage {
  static constexpr auto AGENT_SUCCESS = "AgentSuccess";

  void Setup() override {
    SendTheBirds(false).OnComplete([this] {
      agent->PlayAnimation(AGENT_SUCCESS);
      Complete(0);
    });
    On(_agentToucher->onPress, [this] {
      _agentToucher->Deactivate();
      agent->PlayAnimation(AGENT_JUMP);
      Play(boingShortSFX);
      _jumpSeq = LocalJump(agent, agent->LocalPosition(), 1.5f, 1, 1).OnComplete([this] {
        agent->PlayAnimation(AGENT_IDLE);
        _agentToucher->Activate();
      });
    });
    On(_agentTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kBird)) Hit(other->GetObject());
    });
  }
};

REGISTER_COMPONENT(Level45Stage2);

}  // namespace pondero
