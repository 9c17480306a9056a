#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/lives/life_manager.h"
#include "game/flow/exit/level_exit.h"
#include "game/flow/stops/flow_stop.h"
#include "game/flow/stops/flow_stop_sequencer.h"
#include "game/level/level_manager.h"
#include "game/level/progress/main_level_supplier.h"
#include "game/level/stage/level_stage_base.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/home/home_layout.h"
#include "tools/play/await_input.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/pressable.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"
#include "tools/play/veteran.h"

namespace pondero::play {
namespace {

constexpr double kTimeout = 30;
constexpr int kLastPlace = 1000;

void ExpectReport(Player& player, const std::string& outcome) {
  auto& waiting = player.Reports();
  if (!player.WaitUntil([&] { return !waiting.empty(); }, kTimeout)) {
    throw Failure(fmt::format("expected {}, but nothing was reported within {} s: {}", outcome,
                              kTimeout, DescribeSituation()));
  }
  const StageReport report = waiting.front();
  waiting.pop_front();
  if (report.outcome != outcome)
    throw Failure(fmt::format("expected {}, but stage {} reported {}", outcome, report.stageNo,
                              report.outcome));
  if (player.GetHand().IsDown()) player.GetHand().Release();
  AwaitInput(player);
}

void ExpectNothing(Player& player, const Arguments& arguments) {
  const auto& waiting = player.Reports();
  if (player.WaitUntil([&] { return !waiting.empty(); }, arguments.Number(0)))
    throw Failure(fmt::format("expected no report, but stage {} reported {}", waiting[0].stageNo,
                              waiting[0].outcome));
}

int PlaceOf(const std::string& levelID) {
  for (int levelNo = 1; levelNo <= kLastPlace; ++levelNo) {
    if (LevelManager::GetLevelID(LevelType::Main, levelNo) == levelID) return levelNo;
  }
  throw Failure(levelID + " has no place in the level order");
}

// From the first step out of a level until the stop at home has ended. A level started meanwhile
// finds its own way out queued behind that stop: a quit costs a life and stays in the level.
bool IsStopOpen() {
  const FlowStopSequencer& stops = FlowStop::Sequencer();
  return LevelExit::Flow().IsExiting() || stops.IsRunning() || stops.IsReserved();
}

// A stop's page, such as a board, is a screen of its own that the back key leaves.
bool IsOnStopPage() {
  const Ref<LayoutBase> layout = UIManager::ActiveLayout();
  return layout && !layout.As<HomeLayout>() && !layout.As<GameplayLayout>();
}

// Closes popups, cards and a stop's pages as a player would, and lets an open stop end first.
// What plays out with the game taking no input, as a mistake or the fall of a given-up level's
// pages, is let end too: no player leaves a level under it, and what it does next would find its
// level gone.
void CloseWhatIsOpen(Player& player) {
  const auto allClosed = [&] {
    if (!TopPopup() && !TopCard()) {
      if (!IsStopOpen() && !IsInputBlocked()) return true;
      if (IsOnStopPage() && !IsInputBlocked()) player.GetHand().Strike(Key::Escape);
      return false;
    }
    // A gift that only claiming closes is claimed, as a player who goes on would.
    const auto claim = OpenMiddle(Target("claimButton").Find());
    if (const auto page = OnwardTap(); page && !TopCard())
      player.GetHand().Tap(*page);
    else if (claim && !TopCard())
      player.GetHand().Tap(*claim);
    else
      player.GetHand().Strike(Key::Escape);
    return false;
  };
  // A stop plays its flights, shows its popups and waits for its pages: longer than one popup.
  constexpr double kSeconds = 30;
  if (player.WaitUntil(allClosed, kSeconds)) return;
  if (TopPopup() || TopCard()) throw Failure("a popup does not close: " + DescribeSituation());
  if (IsInputBlocked())
    throw Failure(fmt::format("the game took no input for {} s, and no level starts under that: {}",
                              kSeconds, DescribeSituation()));
  throw Failure(fmt::format("a stop is still open after {} s, and no level starts under one: {}",
                            kSeconds, DescribeSituation()));
}

// Starts the scene itself, so that a level can be played while an earlier one is still missing.
void EnterLevel(Player& player, const Arguments& arguments) {
  const std::string levelID = fmt::format("{}{}", kMainLevelIDPrefix, arguments.Integer(0));
  const int stageNo = arguments.Integer(1, 1);
  if (!IsIn(levelID, stageNo)) {
    const SceneReference scene = LevelManager::GetSceneReference(levelID);
    if (!scene.RuntimeKeyIsValid())
      throw Failure(fmt::format("there is no levels/{:03}/scene.yaml", arguments.Integer(0)));
    MarkEverythingAsSeen();
    player.Boot();
    CloseWhatIsOpen(player);

    // No player starts a level without a life: one who has none waits until one comes back.
    LifeManager& lives = GameServices::Get<LifeManager>();
    if (!lives.HasLives()) lives.AddLife("play");

    const int levelNo = PlaceOf(levelID);
    LevelSupplier& supplier = LevelManager::GetMainLevelSupplier();
    supplier.RestoreReachedLevelIndex(levelNo - 1);
    supplier.ClearIncompleteStage(levelNo);
    player.Reports().clear();
    const Task<bool> start = LevelManager::StartLevelAsync(levelNo, stageNo, scene, levelID);
    if (!player.WaitUntil([&] { return start.IsDone(); }, kTimeout) || !start.Result() ||
        !IsIn(levelID, {}))
      throw Failure("the level did not start: " + DescribeSituation());
    if (!IsIn(levelID, stageNo))
      throw Failure(fmt::format("the level has {} stages", LevelManager::CurrentLevelStageCount()));
  }
  AwaitInput(player);
}

const CommandTable kLevels{
    {"level ID [STAGE]", EnterLevel, Command::Needs::Nothing},
    {"expect complete", [](Player& player, const Arguments&) { ExpectReport(player, "complete"); }},
    {"expect mistake N",
     [](Player& player, const Arguments& arguments) {
       ExpectReport(player, fmt::format("mistake {}", arguments.Integer(0)));
     }},
    {"expect nothing S", ExpectNothing},
    {"expect stage ID STAGE",
     [](Player& player, const Arguments& arguments) {
       const std::string levelID = fmt::format("{}{}", kMainLevelIDPrefix, arguments.Integer(0));
       const auto isThere = [&] {
         return IsIn(levelID, arguments.Integer(1)) && IsStagePlayable();
       };
       if (!player.WaitUntil(isThere, kTimeout))
         throw Failure("expected to be there, but " + DescribeSituation());
     }},
};

}  // namespace
}  // namespace pondero::play
