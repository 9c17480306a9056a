#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The agent of every stage, and the one way to send him to a world point: his parent's space.
class Level45AgentStage : public Stage {
 protected:
  Ref<Character> agent;
  FIELDS(Stage, agent)

  Vec3 InAgentSpace(Vec3 world) const {
    const auto parent = agent->Parent();
    return parent ? parent->ToLocal(world) : world;
  }
};

}  // namespace pondero
