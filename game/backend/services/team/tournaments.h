#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::game_api {

// A tournament between teams. The arena's tournaments belong to another service.
struct Tournament {
  WIRE_ENUM(TypeEnum, (BATTLE, TREASURE));
  WIRE_ENUM(StatusEnum, (ACTIVE, FINISHED));
  WIRE_ENUM(LevelEnum, (NORMAL, HARD, SUPERHARD), "SUPER_HARD");
  WIRE_ENUM(InitStrategyEnum, (IMMEDIATELY, ONTIME), "ON_TIME");
  WIRE_ENUM(MatchTypeEnum, (TIMEBASED, TEAMBASED), "TIME_BASED", "TEAM_BASED");
  WIRE_ENUM(ScoreSubmissionTypeEnum, (INCREMENT));
  Guid id;
  DateTime createdAt, updatedAt;
  Guid gameId;
  Text name;
  int groupThreshold{};
  Text description;
  TypeEnum type{};
  RegionEnum region{};
  std::optional<DateRange> dateRange;
  StatusEnum status{};
  int minMemberLevel{};
  LevelEnum level{};
  int minMemberCount{};
  Array<int> treasureMilestones;
  Array<EventDaysEnum> eventDays;
  int eventDuration{};
  InitStrategyEnum initStrategy{};
  MatchTypeEnum matchType{};
  ScoreSubmissionTypeEnum scoreSubmissionType{};
  int topTeamCount{}, topContributorCount{};
  WIRE_RECORD(Tournament, Optional(id), createdAt, updatedAt, gameId, name, groupThreshold,
              description, type, region, dateRange, status, minMemberLevel, level, minMemberCount,
              treasureMilestones, eventDays, eventDuration, initStrategy, matchType,
              scoreSubmissionType, topTeamCount, topContributorCount);
};

struct TournamentReward {
  WIRE_ENUM(RewardTypeEnum,
            (BATTLENORMALTEAMREWARD, BATTLEHARDTEAMREWARD, BATTLESUPERHARDTEAMREWARD,
             BATTLENORMALTOPCONTRIBUTOR, BATTLEHARDTOPCONTRIBUTOR, BATTLESUPERHARDTOPCONTRIBUTOR,
             TREASUREMILESTONE1, TREASUREMILESTONE2, TREASUREMILESTONE3, TREASUREEXTRACONTRIBUTION),
            "BATTLE_NORMAL_TEAM_REWARD", "BATTLE_HARD_TEAM_REWARD", "BATTLE_SUPER_HARD_TEAM_REWARD",
            "BATTLE_NORMAL_TOP_CONTRIBUTOR", "BATTLE_HARD_TOP_CONTRIBUTOR",
            "BATTLE_SUPER_HARD_TOP_CONTRIBUTOR", "TREASURE_MILESTONE_1", "TREASURE_MILESTONE_2",
            "TREASURE_MILESTONE_3", "TREASURE_EXTRA_CONTRIBUTION");
  Guid rewardId, tournamentId, teamId, matchId;
  RewardTypeEnum rewardType{};
  WIRE_RECORD(TournamentReward, rewardId, tournamentId, teamId, matchId, rewardType);
};

struct EventDates {
  DayOfWeekEnum dayOfWeek{};
  std::optional<DateRange> dateRange;
  WIRE_RECORD(EventDates, dayOfWeek, dateRange);
};

class TournamentRestControllerApi : public Api {
  API_CLASS(TournamentRestControllerApi, Service::Game, kPlayer);
  OPERATION(EventDates, ActiveEvent, Get("/v1/team/tournaments/active-event/{tournamentId}"),
            Path(Guid, tournamentId));
  OPERATION(void, JoinTournament, Get("/v1/team/tournaments/join/{tournamentId}/{teamId}"),
            Path(Guid, tournamentId), Path(Guid, teamId));
  OPERATION(void, LeaveTournament, Get("/v1/team/tournaments/leave/{tournamentId}/{teamId}"),
            Path(Guid, tournamentId), Path(Guid, teamId));
  OPERATION(EventDates, NextEvent, Get("/v1/team/tournaments/next-event/{tournamentId}"),
            Path(Guid, tournamentId));
  OPERATION(EventDates, PreviousEvent, Get("/v1/team/tournaments/previous-event/{tournamentId}"),
            Path(Guid, tournamentId));
  OPERATION(void, SubmitScore, Post("/v1/team/tournaments/submit-score/{tournamentId}/{memberId}"),
            Path(Guid, tournamentId), Path(Guid, memberId), Query(int64_t, score));
  OPERATION(Array<Tournament>, Tournaments, Get("/v1/team/tournaments"));
  OPERATION(Array<Tournament>, TournamentsOfTeam,
            Get("/v1/team/tournaments/team-active-tournaments/{teamId}"), Path(Guid, teamId));
};

class RewardRestControllerApi : public Api {
  API_CLASS(RewardRestControllerApi, Service::Game, kPlayer);
  OPERATION(void, ClaimReward, Post("/v1/team/tournaments/rewards/claim/{rewardId}"),
            Path(Guid, rewardId));
  OPERATION(Array<TournamentReward>, GetEligibleRewardsForCurrentMember,
            Get("/v1/team/tournaments/rewards"));
};

}  // namespace pondero::backend::game_api
