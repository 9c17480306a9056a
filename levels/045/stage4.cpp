/*
 * Settles the stage on where the agent is let go: left of the check point he runs and leaps
 * across, otherwise he drops into the gap. The result is reported first, and the matching sequence
 * is then started to show it.
 */
#include "levels/045/agent_stage.h"

namespace pondero {

// A gap too wide to step over: pulled back for a run-up, he clears it; put anywhere else, he falls.
class Level45Stage4 : public Level45AgentStage {
  static constexpr auto AGENT_IDLE = "AgentIdle", AGENT_RUN = "AgentRun";
  static constexpr auto AGENT_JUMP = "AgentJump", AGENT_JUMP_LONG = "AgentJumpLong";
  static constexpr auto AGENT_SUCCESS = "AgentSuccess", AGENT_MISTAKE = "AgentFallsDown";

  Ref<Object> dragCheckPoint, runPoint, successPoint, failPoint1, failPoint2;
  Sound fallSequenceCartoonSFX, jumpSequenceYeahSFX;
  FIELDS(Level45AgentStage, dragCheckPoint, runPoint, successPoint, failPoint1, failPoint2,
         fallSequenceCartoonSFX, jumpSequenceYeahSFX)

  void Prepare() override { agent->PlayAnimation(AGENT_IDLE); }

  void Setup() override {
    auto dragger = agent->Get<Dragger>();
    OnLetGo(dragger, [this, dragger] {
      // Switched off before the choice, so that a second drag cannot pull him out of the running
      // sequence.
      dragger->Deactivate();
      // The comparison is strict: with the check point at x 2, a release at 1.9 leaps and one at
      // exactly 2 falls.
      agent->Position().x < dragCheckPoint->Position().x ? Leap() : Fall();
    });
  }

  void Leap() {
    Complete(3);
    Sequence()
        .Call([this] {
          agent->PlayAnimation(AGENT_RUN);
          Play(jumpSequenceYeahSFX);
        })
        .Append(LocalMoveX(agent, runPoint->LocalPosition().x, 2))
        .Call([this] { agent->PlayAnimation(AGENT_JUMP_LONG); })
        .Append(LocalJump(agent, successPoint->LocalPosition(), 1, 1, 1.25f))
        .Call([this] { agent->PlayAnimation(AGENT_SUCCESS); });
  }

  void Fall() {
    // The 1.5 equals the length of the sequence below: 1 second of jump, then 0.5 of drop.
    Mistake(0, 1.5f);
    Sequence()
        .Call([this] {
          agent->PlayAnimation(AGENT_JUMP);
          Play(fallSequenceCartoonSFX);
        })
        .Append(LocalJump(agent, failPoint1->LocalPosition(), 0.75f, 1, 1))
        .Join(Rotate(agent, failPoint1->Angles(), 1))
        .Call([this] { agent->PlayAnimation(AGENT_MISTAKE); })
        .Append(LocalMove(agent, failPoint2->LocalPosition(), 0.5f))
        .Join(Rotate(agent, failPoint2->Angles(), 0.5f));
  }
};

REGISTER_COMPONENT(Level45Stage4);

}  // namespace pondero
