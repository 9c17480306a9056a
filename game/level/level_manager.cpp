/*
 * Keeps the state of the current level and turns what stages report into stored progress,
 * controller calls and events. A report first checks that a controller is injected, then goes to
 * the supplier that the current level type picks. Wins, mistakes and skips go on to the
 * controller, which is handed OnLevelSuccessAsync or OnLevelFailAsync and so settles when the
 * level's end is announced. A win is stored by a callback that travels in its CompleteData, so the
 * controller picks that moment too. Calls without a level type act on the current series, so the
 * type has to be set before them.
 */
#include "game/level/level_manager.h"

#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "game/config/remote/frc_controller.h"
#include "game/level/level_seams.h"
#include "game/level/progress/daily_level_supplier.h"
#include "game/level/progress/main_level_supplier.h"

namespace pondero {

LevelManager::State& LevelManager::Current() { return Global<State>(); }

int LevelManager::CurrentLevelNo() { return Current().levelNo; }
const std::string& LevelManager::CurrentLevelID() { return Current().levelID; }
LevelType LevelManager::CurrentLevelType() { return Current().levelType; }
const std::string& LevelManager::StartSource() { return Current().startSource; }

void LevelManager::SetLevelType(LevelType levelType) {
  // The supplier is looked up first, so a type that has none throws and leaves the current type as
  // it was.
  Current().levelType = GetLevelSupplier(levelType).Type();
}

MainLevelSupplier& LevelManager::GetMainLevelSupplier() { return Global<MainLevelSupplier>(); }
DailyLevelSupplier& LevelManager::GetDailyLevelSupplier() { return Global<DailyLevelSupplier>(); }

LevelSupplier& LevelManager::GetLevelSupplier(std::optional<LevelType> levelType) {
  switch (levelType.value_or(CurrentLevelType())) {
    case LevelType::Main:
      return GetMainLevelSupplier();
    case LevelType::Daily:
      return GetDailyLevelSupplier();
  }
  // Reached by a type with no case above. An empty argument never gets here by itself, as it
  // stands for the current type.
  throw OutOfRangeError("levelType");
}

int LevelManager::ReachedLevelNo(std::optional<LevelType> levelType) {
  return GetLevelSupplier(levelType).ReachedLevelNo();
}

int LevelManager::HighestCompletedLevelNo(std::optional<LevelType> levelType) {
  // The reached level is the first one not yet won. With level 11 reached the answer is 10, and
  // with level 1 reached it is 0, for nothing won.
  return ReachedLevelNo(levelType) - 1;
}

int LevelManager::TotalLevelCount(std::optional<LevelType> levelType) {
  return GetLevelSupplier(levelType).TotalLevelCount();
}

int LevelManager::TotalSceneCount(LevelType levelType) {
  return GetLevelSupplier(levelType).TotalSceneCount();
}

bool LevelManager::IsAllLevelsCompleted(std::optional<LevelType> levelType) {
  // With 50 levels this turns true once level 51 counts as reached, a number that has no level
  // behind it. StartReachedLevel meets the same state when it finds nothing left to start.
  return HighestCompletedLevelNo(levelType) == TotalLevelCount(levelType);
}

bool LevelManager::IsFailSystemActiveForCurrentLevel() {
  return CurrentLevelNo() >= FRCController::FailSystemStartLevel.Value();
}

std::string LevelManager::GetLevelID(LevelType levelType, int levelNo) {
  return GetLevelSupplier(levelType).GetLevelID(levelNo);
}

SceneReference LevelManager::GetSceneReference(std::string_view levelID) {
  // The id carries its own type, so the scene comes from that series whatever the current one is.
  const LevelInfo level = ParseLevelTypeAndIDNo(levelID);
  return GetLevelSupplier(level.Type).GetSceneReference(level.IDNo);
}

void LevelManager::InjectLevelController(const Ref<ILevelController>& controller) {
  if (controller) {
    // Replaces the controller held before, which need not have been ejected first.
    Current().controller = controller;
  } else {
    Log::Error("Attempted to inject null ILevelController. Use EjectLevelController instead.");
  }
}

void LevelManager::EjectLevelController(const Ref<ILevelController>& controller) {
  // Compared first, so that a controller ejected late, after the next level has injected its own,
  // does not clear the new one.
  if (Current().controller == controller) Current().controller = {};
}

bool LevelManager::IsCurrentLevelPlaying() { return static_cast<bool>(Current().controller); }

bool LevelManager::ValidateLevelPlaying() {
  // Logs on failure, so it suits calls that make no sense without a level. IsCurrentLevelPlaying
  // is the silent test.
  if (!IsCurrentLevelPlaying()) Log::Error("No level is currently playing!");
  return IsCurrentLevelPlaying();
}

int LevelManager::CurrentLevelStageCount() {
  return IsCurrentLevelPlaying() ? Current().controller->StageCount() : 0;
}

int LevelManager::CurrentStageNo() {
  return IsCurrentLevelPlaying() ? Current().controller->CurrentStageNo() : 0;
}

void LevelManager::NotifyStageStart(int stageNo) {
  if (!ValidateLevelPlaying()) return;
  CurrentLevelSupplier().StartStage(CurrentLevelNo(), stageNo);
  // From here on StartSource reads "stage". The level's own source, such as "next" or "home", can
  // be read only until its first stage has been reported.
  Current().startSource = LevelStartSource::STAGE;
}

Task<> LevelManager::CompleteAsync(int stageNo, CompleteData data) {
  if (!ValidateLevelPlaying()) co_return;
  // Nothing is stored yet. The controller runs this once it has accepted the report, so a win it
  // turns down leaves no trace in the progress.
  data.SetOnComplete([stageNo] {
    LevelSupplier& supplier = CurrentLevelSupplier();
    // The last stage's win reaches the next level in the same flush, so that a kill before the
    // level's end does not make the player win the stage again.
    if (stageNo >= CurrentLevelStageCount()) {
      // In a level of three stages only stage 3 gets here. The answer is kept for
      // OnLevelSuccessAsync, which runs after the success icon has had its time and must not raise
      // the index again.
      Current().reachedOnWin = supplier.IncreaseReachedLevelIndex(CurrentLevelNo());
    }
    supplier.CompleteStage(CurrentLevelNo(), stageNo);
    // The storing is done by now, so the controller's wait on this task adds nothing to its own
    // delay.
    return CompletedTask();
  });
  co_await Current().controller->OnCompleteAsync(stageNo, std::move(data), OnLevelSuccessAsync);
}

Task<> LevelManager::MistakeAsync(int stageNo, MistakeData data) {
  if (!ValidateLevelPlaying()) co_return;
  // Stored before the controller hears of it, unlike a win, which waits to be accepted.
  CurrentLevelSupplier().MistakeStage(CurrentLevelNo(), stageNo);
  co_await Current().controller->OnMistakeAsync(stageNo, data, OnLevelFailAsync);
  co_await Seam<ILevelScreens>().TryShowFailSystemInfo();
}

Task<> LevelManager::SkipStageAsync() {
  if (!ValidateLevelPlaying()) co_return;
  // The stage number is the controller's own, so the supplier and the listeners have to be served
  // before OnSkipAsync moves it on to the next stage.
  CurrentLevelSupplier().SkipStage(CurrentLevelNo(), CurrentStageNo());
  OnStageSkipped(CurrentLevelNo(), CurrentStageNo());
  co_await Current().controller->OnSkipAsync(OnLevelSuccessAsync);
}

Task<> LevelManager::ContinueAsync() {
  if (ValidateLevelPlaying())
    CurrentLevelSupplier().ContinueStage(CurrentLevelNo(), CurrentStageNo());
  co_return;
}

Task<> LevelManager::OnLevelSuccessAsync() {
  if (!ValidateLevelPlaying()) co_return;
  // Read once, so that the events and reports below name the same level even if a listener changes
  // the current one.
  const int levelNo = CurrentLevelNo();
  // Taken and cleared in one step, so that the answer serves a single finish. It is empty when the
  // last stage was skipped, since only a win stores it, and then the index is raised below.
  const std::optional<bool> reachedOnWin = std::exchange(Current().reachedOnWin, std::nullopt);
  const bool firstTime =
      reachedOnWin ? *reachedOnWin : CurrentLevelSupplier().IncreaseReachedLevelIndex(levelNo);
  {
    // A first win is announced even if a listener to the finish throws.
    const ScopeExit announce([&] {
      if (firstTime) OnLevelCompletedFirstTime(levelNo);
    });
    // The first win is announced as this block closes, so listeners hear of the finish first, then
    // of the first win, and the reports come last.
    OnLevelFinished(levelNo, LevelFinishStatus::Success);
  }
  ILevelWinReports& reports = Seam<ILevelWinReports>();
  // Not awaited, so the end of the level does not wait for this report.
  if (CurrentLevelType() == LevelType::Main) reports.SendLevelCompleteAsync(levelNo);
  reports.SendLevelCompleteEvents(levelNo);
}

Task<> LevelManager::OnLevelFailAsync() {
  if (!ValidateLevelPlaying()) co_return;
  CurrentLevelSupplier().FailStage(CurrentLevelNo(), CurrentStageNo());
  OnLevelFinished(CurrentLevelNo(), LevelFinishStatus::Fail);
}

void LevelManager::SaveZibboTokenCount(int tokenCount) {
  if (ValidateLevelPlaying())
    CurrentLevelSupplier().SaveZibboTokenCount(CurrentLevelNo(), tokenCount);
}

std::optional<int> LevelManager::TryGetSavedZibboTokenCount() {
  if (!ValidateLevelPlaying()) return {};
  return CurrentLevelSupplier().TryGetSavedZibboTokenCount(CurrentLevelNo());
}

void LevelManager::ClearIncompleteStage() {
  if (ValidateLevelPlaying()) CurrentLevelSupplier().ClearIncompleteStage(CurrentLevelNo());
}

void LevelManager::SetLevelLikeStatus(LikeStatus status) {
  // Unlike the three calls above, this and the hint calls below do not ask for a playing level.
  // They go by the number of the level last loaded.
  CurrentLevelSupplier().SetLevelLikeStatus(CurrentLevelNo(), status);
}

int LevelManager::UnlockNextHint(int stageNo, bool persist) {
  const int count = CurrentLevelSupplier().UnlockNextHint(CurrentLevelNo(), stageNo, persist);
  // Raised on each call, also when persist is false.
  OnHintUsed(CurrentLevelNo());
  return count;
}

int LevelManager::GetUnlockedHintCount(int stageNo) {
  return CurrentLevelSupplier().GetUnlockedHintCount(CurrentLevelNo(), stageNo);
}

void LevelManager::UnlockAllHintsForCurrentLevel() {
  CurrentLevelSupplier().UnlockAllHints(CurrentLevelNo());
  OnAllHintsUnlocked(CurrentLevelNo());
}

bool LevelManager::AreAllHintsUnlockedForCurrentLevel() {
  return CurrentLevelSupplier().AreAllHintsUnlocked(CurrentLevelNo());
}

bool LevelManager::IsStageSkipped(int levelNo, int stageNo) {
  // The number is looked up in the current series, so level 3 means a different level once the
  // type changes.
  return CurrentLevelSupplier().IsStageSkipped(levelNo, stageNo);
}

LikeStatus LevelManager::GetLevelLikeStatus(int levelNo) {
  return CurrentLevelSupplier().GetLevelLikeStatus(levelNo);
}

DateTime LevelManager::GetCompletedDailyDate() {
  // The level number is taken as a daily number, so the date has meaning only while the current
  // series is the daily one.
  return DailyLevelSupplier::GetDailyDate(CurrentLevelNo());
}
int LevelManager::GetTodayDailyNo() { return DailyLevelSupplier::GetTodayDailyNo(); }
bool LevelManager::IsDailyCompletedToday() {
  return GetDailyLevelSupplier().IsDailyCompletedToday();
}
TimeSpan LevelManager::GetNextDailyTime() { return GetDailyLevelSupplier().GetNextDailyTime(); }

}  // namespace pondero
