/*
 * Maps level numbers to content ids, counts the playable levels, and reports play events under
 * both number and id. An id comes from the remote order when that names the place, and otherwise
 * from the default table filled in the constructor. The parsed order and the count are cached and
 * rebuilt on the next call after their inputs change, so the id of a number can change between
 * calls.
 */
#include "game/level/progress/main_level_supplier.h"

#include <numeric>

#include "engine/base/strings.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/localization/localization_helper.h"
#include "game/level/level_manager.h"
#include "game/level/level_seams.h"
#include "game/level/progress/level_parameters_calculator.h"

namespace pondero {
namespace {

using namespace MainLevelOrderCampaignBuilder;

EventParameters LevelParameters(LevelSupplier& supplier, int levelNo) {
  return {{"level_no", EventValues::Level(levelNo)}, {"level_id", supplier.GetLevelID(levelNo)}};
}

void SendStageEvent(std::string_view name, LevelSupplier& supplier, int levelNo, int stageNo,
                    const EventParameters& more = {}) {
  EventParameters parameters = LevelParameters(supplier, levelNo);
  parameters.emplace_back("stage", EventValues::Stage(stageNo));
  parameters.insert(parameters.end(), more.begin(), more.end());
  FirebaseEventManager::SendEvent(name, std::move(parameters));
}

void SendStartEventIfLevelStarted(int levelNo, int stageNo) {
  // Level 7 sends c_start_level_0007 and level 20 sends c_start_level_0020, while level 15 sends
  // nothing here.
  if (stageNo == 1 && MainLevelSupplier::ShouldSendLevelEvent(levelNo)) {
    FirebaseEventManager::SendEvent(fmt::format("c_start_level_{0:04}", levelNo));
  }
}

void SendCompleteEventIfLevelFinished(int levelNo, int stageNo) {
  // The stage count is that of LevelManager's current level, so levelNo must be that level for its
  // last stage to be recognised.
  if (stageNo == LevelManager::CurrentLevelStageCount() &&
      MainLevelSupplier::ShouldSendLevelEvent(levelNo)) {
    FirebaseEventManager::SendEvent(fmt::format("c_complete_level_{0:04}", levelNo));
  }
}

}  // namespace

MainLevelSupplier::MainLevelSupplier(LevelSceneSet scenes)
    : LevelSupplier("MainLevelSupplier", LevelType::Main, std::move(scenes)) {
  // From every id there can be, so that adding a level never moves another and its stored progress.
  std::vector<int> ids(MainLevelOrderJsonParser::MAX_MAIN_LEVEL_ID);
  std::iota(ids.begin(), ids.end(), 1);
  int place = 0;
  // Places 1 to 10 get ids 151 to 160, places 11 to 50 get 1 to 40, and place 51 gets 41, so the
  // defaults keep to the border at 50 that the parser enforces.
  for (const int idNo : BuildContentIdSequence(ids))
    _levelOrderDict[++place] = ConvertToLevelID(idNo);
}

const LevelOrder& MainLevelSupplier::ParseLevelOrderManipulation() {
  // A text that fails to parse is remembered too, so its warning is logged once rather than on
  // each lookup.
  if (std::string text = FRCController::MainLevelOrderJsonV2.Value(); text != _lastRcValue) {
    _cachedManipulation = MainLevelOrderJsonParser::Parse(text);
    _lastRcValue = std::move(text);
  }
  return _cachedManipulation;
}

std::string MainLevelSupplier::GetLevelID(int levelNo) {
  return ResolveLevelId(levelNo, ParseLevelOrderManipulation(), _levelOrderDict, LevelIDPrefix());
}

std::string MainLevelSupplier::GetDefaultLevelID(int levelNo) const {
  // With an empty remote order just the built-in table counts, so this id does not depend on the
  // remote value.
  return ResolveLevelId(levelNo, {}, _levelOrderDict, LevelIDPrefix());
}

int MainLevelSupplier::ToLevelIDNo(std::string_view levelID) {
  if (!levelID.starts_with(kMainLevelIDPrefix)) return 0;
  return ParseInt(levelID.substr(kMainLevelIDPrefix.size())).value_or(0);
}

int MainLevelSupplier::TotalLevelCount() {
  // All that the count depends on is gathered and compared as a whole, the table by its address.
  // The initial basis has a null table, so the first call always counts.
  CountBasis basis{&LocalizationHelper::Tables::GetLevelTable(Type()), TotalSceneCount(),
                   FRCController::MainLevelOrderJsonV2.Value()};
  if (basis != _totalLevelCountBasis) {
    _totalLevelCount = CountPlayableLevels(*basis.table);
    _totalLevelCountBasis = std::move(basis);
  }
  return _totalLevelCount;
}

int MainLevelSupplier::CountPlayableLevels(const StringTable& table) {
  // Places are resolved through GetLevelID, so a remote order that puts an unplayable id at place
  // 7 ends the series at 6.
  return CountLeadingPlayableLevels(
      TotalSceneCount(), [&](int place) { return ToLevelIDNo(GetLevelID(place)); },
      [&](int idNo) {
        return GetSceneReference(idNo).RuntimeKeyIsValid() &&
               LocalizationHelper::HasQuestionText(table, idNo);
      });
}

bool MainLevelSupplier::IsLevelCompletedBefore(int levelNo) {
  // With 12 stored as reached and 100 levels, 12 alone is not completed before; with 101 stored,
  // past the end, no level is left to complete for the first time.
  return levelNo != StoredReachedLevelNo() || levelNo > TotalLevelCount();
}

void MainLevelSupplier::SendStartEvent(int levelNo, int stageNo) {
  ILevelEconomy& economy = Seam<ILevelEconomy>();
  SendStageEvent("c_start_level", *this, levelNo, stageNo,
                 {{"bulb_count", economy.BulbCount()},
                  {"life_count", economy.LifeCount()},
                  {"source", LevelManager::StartSource()}});
  SendStartEventIfLevelStarted(levelNo, stageNo);
}

void MainLevelSupplier::SendCompleteEvent(int levelNo, int stageNo) {
  SendStageEvent("c_complete_level", *this, levelNo, stageNo,
                 {{"duration", LevelParametersCalculator::DurationInSeconds()},
                  {"bulb_spent", LevelParametersCalculator::BulbSpent()}});
  SendCompleteEventIfLevelFinished(levelNo, stageNo);
}

void MainLevelSupplier::SendMistakeEvent(int levelNo, int stageNo) {
  SendStageEvent("c_mistake_level", *this, levelNo, stageNo);
}

void MainLevelSupplier::SendContinueEvent(int levelNo, int stageNo) {
  SendStageEvent("c_continue_level", *this, levelNo, stageNo);
}

void MainLevelSupplier::SendFailEvent(int levelNo, int stageNo) {
  SendStageEvent("c_fail_level", *this, levelNo, stageNo);
}

void MainLevelSupplier::SendSkipEvent(int levelNo, int stageNo) {
  SendStageEvent("c_skip_level", *this, levelNo, stageNo);
  // Skipping the last stage also ends the level, so the level's own complete event goes out here
  // too.
  SendCompleteEventIfLevelFinished(levelNo, stageNo);
}

void MainLevelSupplier::SendLikeStatusEvent(int levelNo, LikeStatus status) {
  FirebaseEventManager::SendEvent(status == LikeStatus::Like ? "c_thumbs_up" : "c_thumbs_down",
                                  LevelParameters(*this, levelNo));
}

void MainLevelSupplier::SendHintEvent(int levelNo, int) {
  FirebaseEventManager::SendEvent("c_hint", LevelParameters(*this, levelNo));
}

}  // namespace pondero
