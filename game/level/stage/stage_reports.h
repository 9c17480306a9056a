#pragma once

#include <optional>

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "game/libs/prelude.h"

namespace pondero {

// A wrong action: Mistake({.MistakeNo = 2, .RestartStage = false}).
struct MistakeData {
  int MistakeNo = 0;                 // chooses the mistake's text
  float Delay = 0;                   // seconds before the feedback, for the stage's own gag
  std::optional<Vec2> IconPosition;  // else where the cross hides least of what happened
  bool RestartStage = true;          // else the stage goes on where it stands
  bool CostsZibboToken = true;
};

struct CompleteData {
  float Delay = 0;
  std::optional<Vec2> IconPosition;  // else where the tick hides least of what happened
  AsyncFn<> OnComplete;              // runs when the success icon shows

  void SetOnComplete(AsyncFn<> onComplete) { OnComplete = std::move(onComplete); }
};

}  // namespace pondero
