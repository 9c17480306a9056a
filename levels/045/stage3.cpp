#include "levels/045/bird_stage.h"

namespace pondero {

// The birds never stop, and the way out is up: every tap lifts him higher, to the cloud.
class Level45Stage3 : public Level45BirdStage {
  static constexpr auto kCloud = "CustomTag2";
  static constexpr auto AGENT_SUCCESS = "AgentOnCloud";

  void Setup() override {
    SendTheBirds(true);
    On(_agentToucher->onPress, [this] { Rise(); });
    On(_agentTrigger->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kBird)) {
        Hit(other->GetObject());
      } else if (other->HasTag(kCloud)) {
        Complete(0);
        _agentTrigger->Deactivate();
        _jumpSeq.Kill();
        agent->PlayAnimation(AGENT_SUCCESS);
        // Sat in the cloud's top, not perched on its very rim.
        agent->SetPosition(other->GetObject()->Position() + Vec3(0, -0.12f, 0));
        LetTheBirdsGo();
      }
    });
  }

  // Safe on the cloud, he sends no more of them round: one still in sight flies on out of it.
  void LetTheBirdsGo() {
    _birdSeq.Kill();
    for (const auto& bird : birds) {
      const float x = bird->LocalPosition().x;
      if (x > -3.5f && x < 3.5f) LocalMoveX(bird, -3.5f, 4).SetSpeedBased().SetEase(Ease::Linear);
    }
  }

  // Each tap aims 1.5 above where he is; he then sinks back at half the speed.
  void Rise() {
    _jumpSeq.Kill();
    agent->PlayAnimation(AGENT_JUMP);
    Play(boingShortSFX);
    _jumpSeq = LocalMoveY(agent, agent->LocalPosition().y + 1.5f, 2)
                   .SetSpeedBased()
                   .SetEase(Ease::OutQuad)
                   .OnComplete([this] {
                     _jumpSeq = LocalMoveY(agent, _startHeight, 1)
                                    .SetSpeedBased()
                                    .SetEase(Ease::Linear)
                                    .OnComplete([this] { agent->PlayAnimation(AGENT_IDLE); });
                   });
  }
};

REGISTER_COMPONENT(Level45Stage3);

}  // namespace pondero
