#pragma once

#include "game/level/level_seams.h"

namespace pondero {

// The loss that a fail flow is about, always with a source.
struct FailFlowContext : LevelLoss {
  FailFlowContext(LevelLoss loss) : LevelLoss(std::move(loss)) {
    if (source.empty()) source = "unknown";
  }
  FailFlowContext(int levelNo, std::string levelId, int stageNo, int mistakeCount,
                  std::string source)
      : FailFlowContext(
            LevelLoss{levelNo, std::move(levelId), stageNo, mistakeCount, std::move(source)}) {}
};

}  // namespace pondero
