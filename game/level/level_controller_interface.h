/*
 * Sets the contract through which a level is prepared, started and told how its stages went.
 */
#pragma once

#include "game/level/stage/stage_reports.h"

namespace pondero {

using OnLevelSuccessDelegate = AsyncFn<>;
using OnLevelFailDelegate = AsyncFn<>;

// What the level manager asks of a loaded level scene.
class ILevelController {
 public:
  virtual ~ILevelController() = default;
  virtual int StageCount() const = 0;
  virtual int CurrentStageNo() const = 0;
  // Comes before StartAsync, which in LevelController needs the stage number and the HUD set here.
  virtual Task<> InitializeAsync(int initialStageNo) = 0;
  virtual Task<> StartAsync() = 0;
  virtual Task<> OnCompleteAsync(int stageNo, CompleteData data,
                                 OnLevelSuccessDelegate onLevelSuccess) = 0;
  virtual Task<> OnMistakeAsync(int stageNo, MistakeData data, OnLevelFailDelegate onLevelFail) = 0;
  virtual Task<> OnSkipAsync(OnLevelSuccessDelegate onLevelSuccess) = 0;
};

}  // namespace pondero
