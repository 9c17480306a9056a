#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/sound.h"
#include "engine/tween/actor.h"
#include "game/level/gameplay_hud.h"
#include "game/level/input_block.h"
#include "game/level/level_controller_interface.h"
#include "game/level/level_papers.h"
#include "game/level/level_seams.h"
#include "game/level/stage/global_light_manager.h"
#include "game/level/stage/level_stage_base.h"

namespace pondero {

class ZibboTokenManager;

// The root of every level scene. It plays the stages in order, gives the feedback to their reports,
// rebuilds a stage after a mistake, and counts the tokens. It stores nothing itself.
class LevelController final : public Actor, public ILevelController {
 public:
  static constexpr auto GAMEPLAY_SFX_BUS_NAME = "GameplaySFX";

  List<Ref<LevelStageBase>> stages;
  Ref<GlobalLight2DBuiltInManager> _globalLight2DBuiltInManager;
  Ref<LevelPapers> _papers;
  Ref<Object> successIcon, wrongIcon;
  Sound mistakeSFX, reviveSFX, failSFX, successSFX, successPaperSFX;
  FIELDS(Actor, stages, _globalLight2DBuiltInManager, _papers, successIcon, wrongIcon, mistakeSFX,
         reviveSFX, failSFX, successSFX, successPaperSFX)

  int StageCount() const override { return stages.Count(); }
  int CurrentStageNo() const override { return _currentStageNo; }
  Ref<LevelStageBase> CurrentStage() const { return stages[_currentStageNo - 1]; }

  Task<> InitializeAsync(int initialStageNo) override;
  Task<> StartAsync() override;
  Task<> OnCompleteAsync(int stageNo, CompleteData data,
                         OnLevelSuccessDelegate onLevelSuccess) override;
  Task<> OnMistakeAsync(int stageNo, MistakeData data, OnLevelFailDelegate onLevelFail) override;
  Task<> OnSkipAsync(OnLevelSuccessDelegate onLevelSuccess) override;

  // Puts the current stage back as the scene describes it, and plays it again.
  Task<> RestartCurrentStageAsync();

  void OnLoaded(const DataNode& source) override;
  void OnCreate() override;
  void OnDestroy() override;
  int ExecutionOrder() const override { return 1; }

 private:
  void SetCurrentStageNo(int stageNo);
  void CaptureCurrentStageTemplate();
  Task<> UpdateQuestion();
  Task<> HandleCinematicPlaybackAsync(CinematicType type, std::function<void()> onBeforePlay,
                                      std::function<void()> onAfterPlay);
  void DecideLevelEndRoute();
  // Blocks input and waits out the stage's own gag before the feedback to its report. Empty if the
  // report is not for the stage being played, or if the level has gone meanwhile.
  Task<std::optional<InputBlock>> AcceptReportAsync(int stageNo, std::string_view report,
                                                    float delay);
  // Where the marks go, in level_controller_marks.cpp. What the player presses in a stage is kept
  // until the stage is left or rebuilt, and so is what the stage puts in the place of such a thing.
  void NotePlayedWith(Ref<Object> pressed);
  void NoteReplaced(const Ref<Object>& first, Ref<Object> other);
  bool WasPlayedWith(const Ref<Object>& object) const;
  // Lets what the player plays with come to rest, if its tweens end soon, before a mark is placed.
  Task<> WaitForToolsToRestAsync() const;
  float ToolsTimeToRest() const;
  // Where a mark of that scale, which would go at `preferred`, hides the least of the stage.
  Vec2 ClearSpotForMark(const Ref<Object>& mark, float scale, Vec2 preferred) const;

  // Winning, in level_controller_success.cpp.
  void ShowSuccessIcon(std::optional<Vec2> position);
  Task<> HandleStageCompletionAsync(OnLevelSuccessDelegate onLevelSuccess, bool playOutroCinematic);
  Task<> HandlePageChangeAnimationAsync(Ref<LevelStageBase> currentStage,
                                        Ref<LevelStageBase> nextStage);

  // Mistakes and losing, in level_controller_mistake.cpp.
  void CreateTokenManager(int maximum, int savedCount);
  void OnZibboTokenCountChanged(int count);
  LevelLoss CreateFailFlowContext() const;
  Task<> ShowMistakeTextAsync(int mistakeNo);
  Task<> ShowWrongIconAsync(std::optional<Vec2> position);
  Task<> ResumeOrRestartAsync(bool restartStage);
  Task<> HandleContinueAsync(bool restartStage);
  Task<> HandleFailAsync(OnLevelFailDelegate onLevelFail);
  // The level-end screen calls this when the scene, and this controller with it, has gone.
  static Task<> HandleRetryAsync(bool levelEndReturnsHome);

  int _currentStageNo = 0;
  std::shared_ptr<bool> _levelEndReturnsHome = std::make_shared<bool>();
  Ref<Object> _currentStageTemplate;
  List<Ref<Object>> _playedWith;
  Ref<IGameplayHud> _hud;
  std::shared_ptr<ZibboTokenManager> _tokens;
};

}  // namespace pondero
