/*
 * Takes a level's clip from the device's cache to the screen and keeps that cache filled ahead of
 * the player. Initialization brings up the service and requests the levels from the reached one
 * on; each finished level then moves that window forward. A clip is shown in two steps:
 * preparation opens it, puts up its first frame and leaves a path and a live skip source behind,
 * and playback needs both and clears them when it ends. The one skip source serves both steps, so
 * a skip can end either. The display has to be set before a clip is prepared.
 */
#include "game/cinematics/level_cinematic_controller.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/config/remote/frc_controller.h"

namespace pondero {
namespace {

constexpr std::string_view kPrefix = LevelCinematicController::LOG_PREFIX;

std::string_view TypeName(CinematicType type) {
  return type == CinematicType::Intro ? "Intro" : "Outro";
}

// Null when the display has no child named "video"; callers then leave out the drawing and carry
// on.
Ref<Image> VideoImage(const Ref<Object>& display) {
  const Ref<Object> video = display->Find("video");
  return video ? video->Get<Image>() : Ref<Image>();
}

}  // namespace

std::weak_ptr<LevelCinematicController> LevelCinematicController::Instance;

LevelCinematicController::~LevelCinematicController() {
  if (_skipCts) _skipCts->Cancel();
}

// A failure in the service is logged and leaves IsInitialized false, so a later call can try
// again. Until the flag is set, the public methods for checking, preparing, playing and skipping a
// clip all decline.
Task<> LevelCinematicController::InitializeAsync() {
  // A weak reference whose controller is gone locks to null, so a new controller can take its
  // place. The same controller calling again passes on to the check below.
  if (const std::shared_ptr<LevelCinematicController> current = Instance.lock()) {
    if (current.get() != this) {
      Log::Error("{} Multiple instances detected. Destroying duplicate.", kPrefix);
      co_return;
    }
  } else {
    Instance = std::static_pointer_cast<LevelCinematicController>(shared_from_this());
  }
  if (IsInitialized) {
    Log::Error("{} Already initialized.", kPrefix);
    co_return;
  }
  if (!FRCController::IsCinematicSystemEnabled.Value()) {
    Log::Info("{} Disabled by RemoteConfig.", kPrefix);
    co_return;
  }
  // The flag outlives a failed attempt, so a second call to InitializeAsync does not add a second
  // handler. Events that arrive before initialization is done are dropped by OnLevelFinished.
  if (!_isLevelFinishedSubscribed) {
    On(LevelManager::OnLevelFinished,
       [this](int levelNo, LevelFinishStatus status) { OnLevelFinished(levelNo, status); });
    _isLevelFinishedSubscribed = true;
  }
  try {
    // A service given through SetCinematicService wins over the one given to the constructor.
    if (!CinematicService && cinematicService) CinematicService = cinematicService;
    if (!TryGetService()) co_return;
    co_await CinematicService->InitializeAsync();
    // Awaited before the flag is set, so the controller counts as initialized only after this
    // first update has returned.
    co_await UpdateCacheForUpcomingLevelsAsync(LevelManager::ReachedLevelNo());
    IsInitialized = true;
  } catch (const std::exception& error) {
    Log::Error("{} Exception occurred : {}", kPrefix, error.what());
  }
}

bool LevelCinematicController::TryGetService() {
  if (CinematicService) return true;
  Log::Error("{} CinematicService is not available!", kPrefix);
  return false;
}

void LevelCinematicController::OnLevelFinished(int levelNo, LevelFinishStatus) {
  // The finished level itself leaves the window: after level 7 the ids of levels 8 to 17 are
  // requested. The task is not awaited, so the event handler does not wait for downloads.
  if (IsInitialized) UpdateCacheForUpcomingLevelsAsync(levelNo + 1);
}

Task<> LevelCinematicController::UpdateCacheForUpcomingLevelsAsync(int start) {
  if (!TryGetService()) co_return;
  co_await CinematicService->UpdateCacheAsync(
      GetUpcomingLevelIDs(start, LOOKAHEAD_COUNT, LevelManager::CurrentLevelType()));
}

// The range is half open: start 8 and count 10 give 8 to 17. A count of zero or less gives an
// empty list.
std::vector<std::string> LevelCinematicController::GetUpcomingLevelIDs(int start, int count,
                                                                       LevelType type) {
  std::vector<std::string> ids;
  for (int levelNo = start; levelNo < start + count; ++levelNo)
    ids.push_back(LevelManager::GetLevelID(type, levelNo));
  return ids;
}

bool LevelCinematicController::IsCinematicCached(const std::string& levelId, CinematicType type) {
  if (!IsInitialized || !TryGetService()) return false;
  // Most levels have none: that is no error to log at each of their starts.
  if (!CinematicService->HasCinematic(levelId, type)) return false;
  // A clip named in the manifest may not be downloaded yet, so the local path decides the answer.
  const std::optional<std::filesystem::path> path =
      CinematicService->GetCachedCinematicVideo(levelId, type);
  return path && !path->empty();
}

Task<bool> LevelCinematicController::PrepareCinematicAsync(std::string levelId,
                                                           CinematicType type) {
  if (!IsInitialized || !TryGetService()) co_return false;
  // Looked up before anything is changed, so a level without a cached clip leaves a clip prepared
  // earlier as it was.
  const std::optional<std::filesystem::path> path =
      CinematicService->GetCachedCinematicVideo(levelId, type);
  if (!path) co_return false;
  if (_skipCts) _skipCts->Cancel();
  // A cancelled source stays cancelled, and playback refuses one, so each clip gets a new source.
  _skipCts.emplace();
  try {
    co_await PrepareVideoAsync(*path, _skipCts->Token());
    Log::Info("{} {} prepared for level '{}'.", kPrefix, TypeName(type), levelId);
    // On success the source and the path stay set for PlayPreparedCinematicAsync. The failures
    // caught below fall through to the cleanup instead.
    co_return true;
  } catch (const CancelledError&) {
    Log::Info("{} {} preparation skipped for level '{}'.", kPrefix, TypeName(type), levelId);
  } catch (const TimeoutError& error) {
    Log::Warning("{} {} for level '{}' did not get ready, so the level starts without it: {}",
                 kPrefix, TypeName(type), levelId, error.what());
  } catch (const std::exception& error) {
    Log::Error("{} Failed to prepare {} for level '{}'. Error: {}", kPrefix, TypeName(type),
               levelId, error.what());
  }
  _videoPlayer.Stop();
  CleanupCinematicState();
  co_return false;
}

// A clip that the player cannot open, or whose decoder gets no further, fails the preparation
// at once, so that the level goes on without waiting for a skip. The limit is the decoder's own
// progress in real time: frames of the game go by fast on a busy machine, and a driven clock
// stands still meanwhile.
Task<> LevelCinematicController::PrepareVideoAsync(std::filesystem::path path,
                                                   CancellationToken token) {
  // Hides the image until ShowFrame puts up the first frame of the new clip.
  if (_cinematicDisplay) {
    if (const Ref<Image> image = VideoImage(_cinematicDisplay)) image->GetObject()->Hide();
  }
  _videoPlayer.Prepare(path, kPrepareTimeoutSeconds);
  while (!_videoPlayer.IsPrepared()) {
    // Checked once per frame and before the player's error, so a skip counts as a skip even if the
    // clip has failed as well.
    token.ThrowIfCancelled();
    if (const std::optional<std::string> error = _videoPlayer.Error()) {
      // The caller logs a stall as a warning and other player errors as errors, so the two need
      // different exception types.
      if (_videoPlayer.IsStalled()) throw TimeoutError(*error);
      throw VideoError(*error);
    }
    co_await NextFrame();
  }
  if (!_cinematicDisplay)
    throw InvalidOperationError("Cinematic display not set. Call SetCinematicDisplay first.");
  const Ref<Rect> box = _cinematicDisplay->Get<Rect>();
  const UvRect uv = FitVideoToContainer(
      {static_cast<float>(_videoPlayer.Width()), static_cast<float>(_videoPlayer.Height())},
      box->Size());
  // Dividing by the visible share enlarges the image past the box so that the clip fills it
  // undistorted. A 200x100 clip in a 100x100 box has a visible width share of 0.5, so the image
  // becomes 200x100.
  if (const Ref<Image> image = VideoImage(_cinematicDisplay)) {
    image->GetRect()->SetSize({box->Size().x / uv.width, box->Size().y / uv.height});
  }
  ShowFrame();
  // Set last, so a path is recorded only once the clip is ready and its first frame has been
  // requested; playback takes it as the sign that it may start.
  _preparedVideoPath = path;
}

// Gives the centred part of the video that fills the display without stretching. A 100x100 video
// on a 200x100 display has ratios 1 and 2, so the full width and the middle half of the height
// remain: {0, 0.25, 1, 0.5}. A video wider than the display loses its sides instead.
UvRect LevelCinematicController::FitVideoToContainer(Vec2 video, Vec2 display) {
  // Sizes that are zero or negative give the whole texture. This avoids a division by zero here
  // and keeps the shares by which PrepareVideoAsync divides above zero.
  if (video.x <= 0 || video.y <= 0 || display.x <= 0 || display.y <= 0) return {};
  const float a = video.x / video.y, b = display.x / display.y;
  if (a < b) return {0, (1 - a / b) * 0.5f, 1, a / b};
  if (a > b) return {(1 - b / a) * 0.5f, 0, b / a, 1};
  return {};
}

void LevelCinematicController::ShowFrame() {
  if (!_cinematicDisplay) return;
  if (const Ref<Image> image = VideoImage(_cinematicDisplay)) {
    // The frame is requested at the image's own size, which PrepareVideoAsync has already enlarged
    // beyond the box.
    image->overrideImage = _videoPlayer.Frame(image->GetRect()->Size());
    image->GetObject()->Show();
  }
}

Task<bool> LevelCinematicController::PlayPreparedCinematicAsync() {
  if (!IsInitialized) co_return false;
  if (!_preparedVideoPath || _preparedVideoPath->empty()) {
    Log::Error("{} No cinematic is prepared. Call PrepareCinematicAsync first.", kPrefix);
    co_return false;
  }
  // A skip between preparation and playback has cancelled the source, so the clip is not started
  // and the caller gets false.
  if (!_skipCts || _skipCts->IsCancelled()) {
    Log::Error("{} Skip token is not available or was already canceled.", kPrefix);
    co_return false;
  }
  bool played = false;
  try {
    co_await PlayPreparedVideoAsync(_skipCts->Token());
    Log::Info("{} Cinematic playback completed.", kPrefix);
    played = true;
  } catch (const CancelledError&) {
    Log::Info("{} Cinematic skipped during playback.", kPrefix);
  } catch (const std::exception& error) {
    Log::Error("{} Failed to play cinematic. Error: {}", kPrefix, error.what());
  }
  // Runs after a full, a skipped and a failed playback alike, so one preparation serves one
  // playback.
  CleanupCinematicState();
  co_return played;
}

Task<> LevelCinematicController::PlayPreparedVideoAsync(CancellationToken token) {
  _videoPlayer.Play();
  try {
    while (_videoPlayer.IsPlaying()) {
      token.ThrowIfCancelled();
      co_await NextFrame();
      // Unscaled time keeps the clip at its own speed when the game's time scale is changed.
      _videoPlayer.Advance(Time::UnscaledDelta());
      ShowFrame();
    }
    // Leaving the loop does not prove that the clip reached its end, so an error left in the
    // player is thrown here and playback is reported as failed.
    if (const std::optional<std::string> error = _videoPlayer.Error()) throw VideoError(*error);
  } catch (...) {
    // Cancellation passes through here too, so the player is stopped on each way out before the
    // caller sorts the errors.
    _videoPlayer.Stop();
    throw;
  }
  _videoPlayer.Stop();
}

// Only signals. The running preparation or playback sees the cancelled token at its next check and
// does its own cleanup, so the clip may stay up for a frame more.
void LevelCinematicController::SkipCurrentCinematic() {
  if (!IsInitialized || !_skipCts || _skipCts->IsCancelled()) return;
  Log::Info("{} User requested skip.", kPrefix);
  _skipCts->Cancel();
}

// The last frame and its texture go with the clip: megabytes, which nothing shows again.
void LevelCinematicController::CleanupCinematicState() {
  // IsCinematicPlaying reads this source, so dropping it is what makes that method answer false.
  _skipCts.reset();
  _preparedVideoPath.reset();
  // Comes before the check of the display, so the clip is closed even when no display was set.
  _videoPlayer.Close();
  if (!_cinematicDisplay) return;
  if (const Ref<Image> image = VideoImage(_cinematicDisplay)) {
    image->GetObject()->Hide();
    image->overrideImage = {};
  }
}

void LevelCinematicController::SetCinematicDisplay(const Ref<Object>& display) {
  // The first display that is set holds; later calls change nothing.
  if (!_cinematicDisplay) _cinematicDisplay = display;
}

}  // namespace pondero
