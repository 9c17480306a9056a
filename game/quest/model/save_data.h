#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "game/quest/model/quest_state.h"

// The quest's stored document. Members keep these capitalised names, enums are their numbers and
// instants ISO 8601 UTC text; a member that is missing keeps the default here. Copies are deep: the
// records hold values only, so a copy shares nothing with the storage it came from.
namespace pondero {

struct ZibboQuestParticipantSaveData {
  std::string ParticipantId, Nickname;
  int AvatarIndex = 0;
  bool IsLocalPlayer = false;
  int CurrentStep = 0;
  ZibboQuestParticipantStatus Status = ZibboQuestParticipantStatus::Active;
  std::optional<int> EliminatedStep;
  JSON_FIELDS(ParticipantId, Nickname, AvatarIndex, IsLocalPlayer, CurrentStep, Status,
              EliminatedStep)
};

struct ZibboQuestRewardSaveData {
  int PoolBulbs = 0, WinnerCount = 0, PlayerShareBulbs = 0;
  bool Claimed = false;
  List<std::string> CoWinnerParticipantIds;
  JSON_FIELDS(PoolBulbs, WinnerCount, PlayerShareBulbs, Claimed, CoWinnerParticipantIds)
};

struct ZibboQuestTransitionSaveData {
  std::optional<int> PreviousStep, NewStep, DestroyedStep;
  List<std::string> AdvancedParticipantIds, EliminatedParticipantIds;
  bool LocalPlayerAdvanced = false;
  JSON_FIELDS(PreviousStep, NewStep, DestroyedStep, AdvancedParticipantIds,
              EliminatedParticipantIds, LocalPlayerAdvanced)

  static ZibboQuestTransitionSaveData Empty() { return {}; }
};

struct ZibboQuestEventSaveData {
  ZibboQuestEventState State = ZibboQuestEventState::Available;
  ZibboQuestRunEndReason RunEndReason = ZibboQuestRunEndReason::None;
  std::string RunId;
  int TotalSteps = 0, TotalParticipants = 0, SelectedWinnerCount = 0;
  std::optional<int> PoolBulbs;
  List<int> OpponentEliminationsPerStep;
  int LocalPlayerStep = 0;
  std::optional<DateTime> RunStartedAtUtc, DailyWindowStartUtc, RunEndsAtUtc, CooldownEndsAtUtc,
      CompletedAtUtc, NextDailyAvailableAtUtc;
  List<ZibboQuestParticipantSaveData> Participants;
  std::optional<ZibboQuestRewardSaveData> Reward;
  ZibboQuestTransitionSaveData LastTransition;
  std::string LastPlayedTransitionKey;
  JSON_FIELDS(State, RunEndReason, RunId, TotalSteps, TotalParticipants, SelectedWinnerCount,
              PoolBulbs, OpponentEliminationsPerStep, LocalPlayerStep, RunStartedAtUtc,
              DailyWindowStartUtc, RunEndsAtUtc, CooldownEndsAtUtc, CompletedAtUtc,
              NextDailyAvailableAtUtc, Participants, Reward, LastTransition,
              LastPlayedTransitionKey)
};

// One attempt at a step: the quest level being played, with the counters as it began.
struct ZibboQuestAnalyticsAttemptSaveData {
  std::string RunId;
  int TowerStep = 0, LevelNo = 0;
  std::string LevelId = "unknown";
  int InitialBulbsSpent = 0, InitialIapCount = 0;
  DateTime StartedAtUtc;
  JSON_FIELDS(RunId, TowerStep, LevelNo, LevelId, InitialBulbsSpent, InitialIapCount, StartedAtUtc)
};

// What analytics keeps of one run, so that its run events go out once across launches.
struct ZibboQuestAnalyticsSaveData {
  std::string RunId;
  bool StartSent = false, FailSent = false, CompleteSent = false;
  int BulbsSpentTotal = 0, IapCountTotal = 0;
  std::optional<ZibboQuestAnalyticsAttemptSaveData> ActiveAttempt;
  JSON_FIELDS(RunId, StartSent, FailSent, CompleteSent, BulbsSpentTotal, IapCountTotal,
              ActiveAttempt)
};

// The one settings value, "com.tarvo.zibboQuest.data", that holds both documents.
struct PlayerPrefsZibboQuestStorageContainer {
  std::optional<ZibboQuestEventSaveData> EventData;
  std::optional<ZibboQuestAnalyticsSaveData> AnalyticsData;
  JSON_FIELDS(EventData, AnalyticsData)

  bool IsEmpty() const { return !EventData && !AnalyticsData; }
};

}  // namespace pondero
