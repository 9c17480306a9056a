// The part of LevelManager that starts and leaves levels.
#include "engine/async/wait.h"
#include "engine/runtime/window.h"
#include "engine/scene/object.h"
#include "game/core/localization/localization.h"
#include "game/level/download/dependency_download_manager.h"
#include "game/level/input_block.h"
#include "game/level/level_manager.h"
#include "game/level/level_seams.h"
#include "game/level/loading/crashlytics_level_load_reporter.h"
#include "game/level/loading/scene_transition_manager.h"

namespace pondero {
namespace {

constexpr TimeSpan kLevelLoadStallAfter = TimeSpan::FromSeconds(20);
constexpr std::string_view internetErrorMessage = "levelDownload.failed";
constexpr std::string_view damagedMessage = "levelDownload.damaged";

// Asked about endings other than Started. Only Stayed gives false; after the others the player is
// no longer where they were, even though the level did not start.
bool StartResultOf(LevelLoadOutcome outcome) { return outcome != LevelLoadOutcome::Stayed; }

// The overlay and the run belong to StartLevelAsync, which awaits the load to its end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<bool> DownloadAsync(SceneReference scene, const InputBlock& overlay) {
  using Downloads = AddressablesDependencyDownloadManager;
  Downloads::DownloadLevel(scene);
  const Downloads::DownloadState download = Downloads::GetDownloadInfo(scene);
  // No download state means that there is nothing to wait for, which counts as success.
  if (!download) co_return true;
  co_return co_await Downloads::WaitAsync(
      download, [&overlay](float progress) { overlay.UpdateProgress(progress); });
}

}  // namespace

Task<> LevelManager::StartReachedLevel(std::string source) {
  // The recorded source is never empty, while the one passed on below stays as the caller gave it.
  Current().startSource = source.empty() ? LevelStartSource::UNKNOWN : source;
  const int levelNo = ReachedLevelNo();
  if (levelNo <= TotalLevelCount()) {
    // Takes up the stage the player left. A result below 1 becomes stage 1, so 0 starts at 1 and 3
    // starts at 3.
    const int stageNo = std::max(CurrentLevelSupplier().GetIncompleteStageNo(levelNo), 1);
    co_await StartLevelAsync(levelNo, stageNo, source);
  } else if (CurrentLevelType() == LevelType::Main) {
    // Only the main series has a screen for its end. In another series nothing happens once all
    // levels are done.
    co_await Seam<ILevelScreens>().ShowEndOfContentAsync();
  }
}

Task<bool> LevelManager::StartNextLevelAsync() {
  Current().startSource = LevelStartSource::NEXT;
  // From level 49 of 50 this starts level 50, at its first stage. From level 50 it falls through
  // to the end of the series.
  if (CurrentLevelNo() < TotalLevelCount())
    co_return co_await StartLevelAsync(CurrentLevelNo() + 1, 1);
  if (CurrentLevelType() != LevelType::Main) co_return false;
  co_await Seam<ILevelScreens>().ShowEndOfContentAsync();
  // The end screen counts as having moved on, so the result is true although no level was started.
  co_return true;
}

Task<> LevelManager::StartLevel(int levelNo, int stageNo) {
  Current().startSource = LevelStartSource::UNKNOWN;
  co_await StartLevelAsync(levelNo, stageNo);
}

Task<> LevelManager::RestartLevel() {
  Current().startSource = LevelStartSource::RETRY;
  co_await StartLevelAsync(CurrentLevelNo(), 1);
}

Task<bool> LevelManager::StartLevelAsync(int levelNo, int stageNo, std::string source) {
  // Levels count from 1 up to and including the total.
  if (levelNo < 1 || levelNo > TotalLevelCount()) {
    Log::Error("Level no is invalid : {0}", levelNo);
    co_return false;
  }
  ILevelEconomy& economy = Seam<ILevelEconomy>();
  // Has to come before the test, so that a life which has just come due is counted.
  economy.GrantDueLives();
  if (!economy.HasLives()) {
    // Goes through all the checks here again, lives included, and starts at stage 1 whatever stage
    // was asked for. The level number is copied, so the function does not lean on this call's
    // frame.
    const AsyncFn<> startAgain = [levelNo]() -> Task<> { co_await StartLevelAsync(levelNo, 1); };
    co_await Seam<ILevelScreens>().ShowOutOfLivesAsync(
        {.onRefill = startAgain, .onFree = startAgain}, source);
    co_return false;
  }
  const std::string levelID = GetLevelID(CurrentLevelType(), levelNo);
  co_return co_await StartLevelAsync(levelNo, stageNo, GetSceneReference(levelID), levelID);
}

Task<bool> LevelManager::StartLevelAsync(int levelNo, int stageNo, SceneReference scene,
                                         std::string levelID) {
  // Tested before the overlay opens, so there is nothing to release on this way out.
  if (!scene.RuntimeKeyIsValid()) {
    Log::Error("Scene Reference Not Valid! : {}", levelID);
    co_return false;
  }
  Seam<ILevelEconomy>().CaptureLevelStart();
  InputBlock overlay = co_await InputBlock::OpenAsync(InputBlock::Look::Busy);

  const auto run = std::make_shared<LevelLoadRun>(
      levelID, std::make_shared<CrashlyticsLevelLoadReporter>(),
      [](TimeSpan time, CancellationToken token) {
        return ForegroundDelay::WaitAsync(time, token);
      },
      kLevelLoadStallAfter);
  const LevelLoadOutcome outcome = co_await run->RunAsync(
      [&](LevelLoadRun& steps) {
        // The steps hold references to the overlay and the arguments, which live in this
        // coroutine. The run must therefore be awaited here and not left to go on by itself.
        return LoadLevelAsync(steps, levelNo, stageNo, scene, levelID, overlay);
      },
      [&overlay, previous = Current()] {
        overlay.Release();
        // The copy in previous was taken before the load began, and LoadLevelAsync sets the number
        // and id midway. If level 8 breaks off in its setup after level 7, then 7 is the current
        // level again before home shows.
        Current().levelNo = previous.levelNo;
        Current().levelID = previous.levelID;
        return ReturnHomepage();
      });
  // A level that did not start raises no OnLevelStarted and shows no banner.
  if (outcome != LevelLoadOutcome::Started) co_return StartResultOf(outcome);

  // Held through the whole load and let go before the screens below, which the player may have to
  // answer.
  overlay.Release();
  // By now the number, the id and the initialized controller are in place for listeners, but the
  // controller's StartAsync has not run yet.
  OnLevelStarted(levelNo);
  co_await Seam<ILevelScreens>().TryShowPreNotification(levelNo);
  // Asks about the level before this one: starting level 8 passes 7.
  co_await Seam<ILevelScreens>().TryShowRateUs(CurrentLevelNo() - 1);
  Seam<ILevelAds>().ShowBanner();
  // Not awaited, so the caller gets its result while the level is still starting. The coroutine
  // takes its own reference to the controller.
  StartLevelControllerAsync(Current().controller);
  co_return true;
}

// NOLINTBEGIN(cppcoreguidelines-avoid-reference-coroutine-parameters): as DownloadAsync
Task<bool> LevelManager::LoadLevelAsync(LevelLoadRun& run, int levelNo, int stageNo,
                                        SceneReference scene, std::string levelID,
                                        InputBlock& overlay) {
  // NOLINTEND(cppcoreguidelines-avoid-reference-coroutine-parameters)
  run.Enter(LevelLoadRun::STEP_DOWNLOAD, false);
  if (!co_await DownloadAsync(scene, overlay)) {
    Log::Error("Dependency download failed or stalled!");
    // Released before either message, so that the player can answer it.
    overlay.Release();
    // The server was reached, and what it sent is of no use: no connection would mend that.
    const auto download = AddressablesDependencyDownloadManager::GetDownloadInfo(scene);
    if (download && download->IsDamaged()) {
      co_await Seam<ILevelScreens>().ShowLevelNotFetchedAsync(Localized(damagedMessage));
    } else {
      co_await Seam<ILevelScreens>().ShowNoInternetAsync(Localized(internetErrorMessage));
    }
    co_return false;
  }

  run.Enter(LevelLoadRun::STEP_LOAD_SCENE, true);
  const Ref<Object> root = co_await SceneTransitionManager::LoadSceneAsync(scene, false);

  run.Enter(LevelLoadRun::STEP_ACTIVATE_SCENE, true);
  root->Show();
  // Set only once the scene is loaded, so a failed download leaves the previous level current, and
  // before InitializeAsync, so that the controller's setup already reads the new number.
  Current().levelNo = levelNo;
  Current().levelID = levelID;
  // A win may have been stored in a level that was left before its end was announced. Its answer
  // must not be taken for this level's.
  Current().reachedOnWin.reset();

  run.Enter(LevelLoadRun::STEP_INITIALIZE, true);
  // The check comes after the scene is shown, which is the last chance for its controller to have
  // injected itself. The next step calls that controller.
  if (!IsCurrentLevelPlaying()) {
    throw InvalidOperationError(
        "ILevelController has not been injected! Make sure the level scene has a LevelController.");
  }
  co_await Current().controller->InitializeAsync(stageNo);
  // Its pictures are rasterised beside the game rather than in the frame that first shows them.
  co_await Window::RasterizeAhead();
  co_return true;
}

Task<> LevelManager::StartLevelControllerAsync(Ref<ILevelController> controller) {
  co_await controller->StartAsync();
  co_await Seam<ILevelTutorials>().RunAtLevelStartAsync([controller] {
    // The level may have been left or replaced while StartAsync ran, so the tutorials are given a
    // test they can repeat, not an answer. An empty reference is ruled out first, as it could
    // equal the one that an eject leaves behind.
    return controller && controller == Current().controller &&
           CurrentLevelType() == LevelType::Main;
  });
}

Task<> LevelManager::UnloadLevelSceneAsync() {
  return SceneTransitionManager::UnloadLevelSceneAsync();
}

Task<> LevelManager::ReturnHomepage() {
  // The level's scene is gone before home shows.
  co_await UnloadLevelSceneAsync();
  co_await Seam<ILevelScreens>().ShowHomeAsync();
}

}  // namespace pondero
