#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

// A weekly goal and the team's progress on it.
struct GoalSnapshot {
  WIRE_ENUM(TypeEnum,
            (WEEKLYMEMBERCOUNT, WEEKLYHELPS, WEEKLYLEVELS, WEEKLYTEAMADVENTURE,
             WEEKLYBATTLETOPRANK),
            "WEEKLY_MEMBER_COUNT", "WEEKLY_HELPS", "WEEKLY_LEVELS", "WEEKLY_TEAM_ADVENTURE",
            "WEEKLY_BATTLE_TOP_RANK");
  TypeEnum type{};
  int targetValue{}, currentValue{};
  bool isCompleted{};
  int rewardCoins{}, order{};
  WIRE_RECORD(GoalSnapshot, type, targetValue, currentValue, isCompleted, rewardCoins, order);
};

struct RankStatsDTO {
  Text weekKey;
  int totalStars{};
  Array<GoalSnapshot> goals;
  WIRE_RECORD(RankStatsDTO, weekKey, totalStars, goals);
};

struct TeamRankInfoDTO {
  std::optional<RankStatsDTO> currentWeek, lastWeek;
  bool canClaimLastWeek{};
  WIRE_RECORD(TeamRankInfoDTO, currentWeek, Optional(lastWeek), canClaimLastWeek);
};

struct RankClaimResult {
  int totalCoins{};
  bool success{};
  WIRE_RECORD(RankClaimResult, totalCoins, success);
};

class RankRestControllerApi : public Api {
  API_CLASS(RankRestControllerApi, Service::Game, kPlayer);
  OPERATION(RankClaimResult, ClaimReward1, Post("/v1/team/rank/{teamId}/claim"),
            Path(Guid, teamId));
  OPERATION(TeamRankInfoDTO, GetTeamRankInfo, Get("/v1/team/rank/{teamId}"), Path(Guid, teamId));
};

}  // namespace pondero::backend::game_api
