#include "game/level/level_controller.h"

#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/runtime/window.h"
#include "engine/ui/label.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/core/animation/paper_animator.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/economy/zibbo_token_manager.h"
#include "game/level/clear_spot.h"
#include "game/level/level_manager.h"
#include "game/level/tools/tool.h"
#include "game/level/tools/tricky_place_setter.h"

namespace pondero {
namespace {

// Where a stage is drawn, and the corner of it that the mouse controls' button covers.
constexpr Box kStageArea{{-2.7f, -3.4f}, {2.7f, 2.6f}};
constexpr Box kControlsCorner{{-2.7f, -3.4f}, {-1.65f, -2.6f}};
// A renderer that fills this share of the stage is its backdrop (a wall, the sky, the sea): a
// mark may lie on it.
constexpr float kBackdropShare = 0.4f;
// How much more it matters to leave in sight what the player plays with than the scenery.
constexpr float kPlayedWeight = 4;
// Around a character's face bone, at the scale of a standing person. A face shows how the answer
// went, so it matters as much as what was played with, whatever else of the body a mark may hide.
constexpr Vec2 kFaceSize{0.75f, 0.65f};

Thing FaceOf(const CharacterAnimatorController& character) {
  const Affine place = character.LocalToWorld() * character.BonePlace("face");
  const float scale = place.x.Length();
  return {Box::Around(place.origin.XY(), kFaceSize * scale).Intersection(kStageArea),
          kPlayedWeight};
}

}  // namespace

REGISTER_COMPONENT(LevelController);

void LevelController::OnLoaded(const DataNode& source) {
  if (stages.empty() || StageCount() > StageCompletePaperController::kMostStages) {
    source.Fail("a level has from one to five stages");
  }
  // Before any hook can run, so that a stage is still untouched when it is copied for restarts.
  for (const auto& stage : stages) stage->Hide();
}

void LevelController::OnCreate() { LevelManager::InjectLevelController(this); }
void LevelController::OnDestroy() { LevelManager::EjectLevelController(this); }

Task<> LevelController::InitializeAsync(int initialStageNo) {
  int stageNo = Clamp(initialStageNo, 1, StageCount());
  for (int i = 0; i < StageCount(); ++i) stages[i]->Initialize(i + 1, _globalLight2DBuiltInManager);
  if (!_hud) _hud = co_await Seam<ILevelScreens>().GetHudAsync();

  const int maximum = std::min(ZibboTokenManager::NormalizeRemoteConfigZibboTokenCount(
                                   FRCController::ZibboTokenCount.Value()),
                               _hud->ZibboTokenSlotCount());
  const std::optional<int> savedTokens = LevelManager::TryGetSavedZibboTokenCount();
  if (savedTokens == 0) {
    // The player left with the fail flow open: that attempt is lost.
    LevelManager::ClearIncompleteStage();
    Seam<ILevelEconomy>().LoseLife();
    stageNo = 1;
  }
  CreateTokenManager(maximum, savedTokens.value_or(0));

  _hud->Initialize({
      .stageCount = StageCount(),
      .initialStageNo = stageNo,
      .retryCallback = [returnsHome =
                            _levelEndReturnsHome] { return HandleRetryAsync(*returnsHome); },
      .skipCinematicAction = [] { Seam<ILevelCinematics>().SkipCurrentCinematic(); },
      .isCinematicPlayingFunc = [] { return Seam<ILevelCinematics>().IsCinematicPlaying(); },
      .initialZibboTokenCount = _tokens->CurrentTokenCount(),
      .maxVisibleZibboTokenCount = maximum,
  });
  SetCurrentStageNo(stageNo);
  co_await _hud->EnterAsync();
  Seam<ILevelCinematics>().SetCinematicDisplay(_hud->CinematicDisplay());
  CaptureCurrentStageTemplate();
}

Task<> LevelController::StartAsync() {
  co_await HandleCinematicPlaybackAsync(
      CinematicType::Intro, [] {}, [this] { CurrentStage()->Show(); });
  // It is played once it can be seen: its pictures are rasterised beside the game first.
  co_await Window::RasterizeAhead();
  CurrentStage()->Activate();
  co_await UpdateQuestion();
}

void LevelController::SetCurrentStageNo(int stageNo) {
  _currentStageNo = stageNo;
  LevelManager::NotifyStageStart(stageNo);
}

void LevelController::CaptureCurrentStageTemplate() {
  if (!stages.HasIndex(_currentStageNo - 1)) {
    Log::Error("Cannot capture stage template - invalid stage index: {0}!", _currentStageNo - 1);
    return;
  }
  Destroy(_currentStageTemplate);
  _currentStageTemplate = CloneHidden(CurrentStage(), this);
  _currentStageTemplate->SetName(CurrentStage()->Name() + "_Template");
}

Task<> LevelController::RestartCurrentStageAsync() {
  if (!stages.HasIndex(_currentStageNo - 1)) {
    Log::Error("Cannot restart stage {0} - invalid stage index!", _currentStageNo);
    co_return;
  }
  if (!_currentStageTemplate) {
    Log::Error("Cannot restart stage {0} - no template available!", _currentStageNo);
    co_return;
  }
  Audio::StopBus(GAMEPLAY_SFX_BUS_NAME);
  const Ref<LevelStageBase> spoilt = CurrentStage();
  spoilt->Hide();
  Destroy(spoilt);

  const Ref<Object> copy = CloneHidden(_currentStageTemplate, this);
  copy->SetName(spoilt->Name());
  const Ref<LevelStageBase> stage = copy->Get<LevelStageBase>();
  if (!stage) {
    Log::Error("Failed to get LevelStageBase component from restarted stage {0}!", _currentStageNo);
    Destroy(copy);
    co_return;
  }
  stages[_currentStageNo - 1] = stage;
  stage->Initialize(_currentStageNo, _globalLight2DBuiltInManager);
  stage->Activate();
  co_await UpdateQuestion();
}

Task<> LevelController::UpdateQuestion() {
  const std::string question = co_await LocalizationHelper::GetLocalizedQuestionAsync(
      LevelManager::CurrentLevelID(), _currentStageNo);
  ShowTranslation(_hud->QuestionTmp(), question);
  if (const auto setter = TrickyPlaceSetter::Current()) setter->Initialize(_hud->QuestionTmp());
}

Task<> LevelController::HandleCinematicPlaybackAsync(CinematicType type,
                                                     std::function<void()> onBeforePlay,
                                                     std::function<void()> onAfterPlay) {
  ILevelCinematics& cinematics = Seam<ILevelCinematics>();
  if (!cinematics.IsCinematicCached(LevelManager::CurrentLevelID(), type)) {
    onAfterPlay();
    co_return;
  }
  const Task<> shown = _hud->ShowCinematicAsync();
  const Task<bool> prepared =
      cinematics.PrepareCinematicAsync(LevelManager::CurrentLevelID(), type);
  co_await WhenAll(shown, prepared);
  bool played = false;
  if (prepared.Result()) {
    onBeforePlay();
    _hud->SetCinematicPlaying();
    played = co_await cinematics.PlayPreparedCinematicAsync();
    onAfterPlay();
  }
  co_await _hud->HideCinematicAsync(!played);
}

Task<std::optional<InputBlock>> LevelController::AcceptReportAsync(int stageNo,
                                                                   std::string_view report,
                                                                   float delay) {
  if (stageNo != _currentStageNo) {
    Log::Error("Stage {0}: {1}, but current stage is {2}!", stageNo, report, _currentStageNo);
    co_return std::nullopt;
  }
  InputBlock block = co_await InputBlock::OpenAsync();
  if (delay > 0) co_await Delay(delay);
  if (!IsAlive()) co_return std::nullopt;
  co_return std::move(block);
}

// A mark that shows how a report went goes where it hides the least of the stage, and least of all
// what the player can touch or has just touched, as that is where the answer plays out.
Vec2 LevelController::ClearSpotForMark(const Ref<Object>& mark, float scale, Vec2 preferred) const {
  const Vec2 touched = Input::PointerWorldPosition();
  List<Thing> things{{kControlsCorner}};
  for (const Ref<Renderer>& renderer : CurrentStage()->GetAllInChildren<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->forcedOff || renderer->color.a <= 0 ||
        renderer.As<SpriteMask>()) {
      continue;
    }
    // Also the face of one who fills the stage, whose body is then scenery.
    if (const auto character = renderer.As<CharacterAnimatorController>())
      things.push_back(FaceOf(*character));
    const Box box = renderer->Bounds().Intersection(kStageArea);
    if (box.IsEmpty() || AreaOf(box) >= kBackdropShare * AreaOf(kStageArea)) continue;
    const bool isTool = renderer->Get<ITool>() || renderer->GetInParent<ITool>();
    things.push_back({box, isTool || box.Contains(touched) ? kPlayedWeight : 1});
  }
  const Ref<Sprite> sprite = mark->Get<Sprite>();
  const Vec2 size = sprite ? sprite->LocalBounds().Size() * scale : Vec2();
  return ClearSpot(things, kStageArea, size, preferred);
}

void LevelController::DecideLevelEndRoute() {
  *_levelEndReturnsHome = Seam<ILevelFlow>().ReturnsHomeNow();
  _hud->SetLevelEndRoute(*_levelEndReturnsHome);
}

}  // namespace pondero
