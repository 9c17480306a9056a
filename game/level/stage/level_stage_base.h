#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/tween/actor.h"
#include "game/level/input_block.h"
#include "game/level/stage/stage_reports.h"

namespace pondero {

class GlobalLight2DBuiltInManager;
class ITool;

enum class StageState { Inactive = 0, Active = 1, Mistake = 2, Completed = 3, Skipped = 4 };
ENUM_NAMES(StageState, Inactive, Active, Mistake, Completed, Skipped)

// The base of every stage script. A script fills in Prepare and Setup, and reports Complete or
// Mistake; feedback, tokens, progress and the next stage are not its business.
class LevelStageBase : public Actor {
 public:
  // Every report that was accepted: the stage's number, and the mistake's unless it was a success.
  static inline IsolatedEvent<int, std::optional<int>> OnReported;

  int StageNo() const { return _stageNo; }
  StageState CurrentState() const { return _state; }
  bool IsPlaying() const { return _state == StageState::Active; }
  List<Ref<ITool>> GetTools() const;

  // Only the first report counts: until its feedback is over the stage refuses others.
  void Complete(float delay = 0, std::optional<Vec2> iconPosition = {});
  void Mistake(int mistakeNo, float delay = 0, std::optional<Vec2> iconPosition = {},
               bool restartStage = true, bool costsZibboToken = true);
  Task<> Complete(CompleteData data);
  Task<> Mistake(MistakeData data);

  // Keeps the player's input out until the id is handed back, or the stage reports.
  Guid DisableInputs();
  void EnableInputs(Guid callerId);
  void EnableInputs();

  static SoundHandle Play(const Sound& sound) { return Audio::Play(sound); }

  // For the level controller.
  void Initialize(int stageNo, const Ref<GlobalLight2DBuiltInManager>& light);
  void Show();
  void Activate();
  void Deactivate();
  // Ends the stage's routines too.
  void MarkAsSkip();
  void ResumeFromMistake();
  void ResetTools();
  void DeactivateTools();

 protected:
  // Once, when the stage is first shown. A stage rebuilt after a mistake is a new one.
  virtual void Prepare() {}
  // Whenever play begins: the place to listen to the tools.
  virtual void Setup() = 0;
  // When the stage is left: the place to stop loops.
  virtual void OnDeactivate() {}

 private:
  void SetState(StageState state) { _state = state; }

  int _stageNo = 0;
  StageState _state = StageState::Inactive;
  bool _isPrepared = false;
  std::vector<InputBlock> _inputBlocks;
};

}  // namespace pondero
