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

  // The first report decides the attempt, and any other that comes before the stage is played again
  // is no outcome: it is let go quietly. A success, or a mistake that restarts the stage, also ends
  // what the stage listens to from Setup on, its routines and the tweens of its that would call
  // back, all but those of the code that reports (RoutineHandle::IsOfCurrent,
  // KillOthersCallbacks), so that nothing of the stage goes on to play another outcome.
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

  // Listens for as long as the stage lives, or, from Setup on, until the attempt is decided.
  template <class AnyEvent, class Listener>
  auto On(AnyEvent& event, Listener listener) const {
    return event.Subscribe(_attempt ? *_attempt : static_cast<const Owner&>(*this),
                           std::move(listener));
  }

  // Listens from Setup on until the next attempt begins, or the stage goes: also past the
  // report, for what puts back a look that a thing took in hand as it comes home through the
  // picture of the outcome.
  template <class AnyEvent, class Listener>
  auto OnThroughOutcome(AnyEvent& event, Listener listener) const {
    return event.Subscribe(
        _untilNextAttempt ? *_untilNextAttempt : static_cast<const Owner&>(*this),
        std::move(listener));
  }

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
  // Whether a report now would be one too many; says so in the log.
  bool IsLate(std::string_view report) const;
  void EndAttempt();

  int _stageNo = 0;
  StageState _state = StageState::Inactive;
  bool _isPrepared = false;
  std::vector<InputBlock> _inputBlocks;
  // Owns what the stage listens to from Setup until the attempt is decided.
  std::unique_ptr<Owner> _attempt, _untilNextAttempt;
};

}  // namespace pondero
