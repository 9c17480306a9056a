#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::leaderboard_api {

struct Leaderboard {
  WIRE_ENUM(TypeEnum, (ALLTIME, MONTHLY), "ALL_TIME");
  Guid id;
  Text name;
  TypeEnum type{};
  RegionEnum region{};
  Text period;
  WIRE_RECORD(Leaderboard, id, name, type, region, Optional(period));
};

struct Profile {
  Guid userId;
  Text displayName, avatarIconUrl;
  int avatarIconIndex{}, backgroundIndex{}, frameIndex{};
  WIRE_RECORD(Profile, userId, displayName, avatarIconUrl, avatarIconIndex, backgroundIndex,
              frameIndex);
};

struct Ranking {
  int rank{};
  int64_t value{};
  std::optional<Profile> profile;
  WIRE_RECORD(Ranking, rank, value, profile);
};

struct RankingRequest {
  RegionEnum region{};
  Text period;
  int referenceRank{}, threshold{}, size{};
  WIRE_RECORD(RankingRequest, region, Optional(period), referenceRank, threshold, size);
};

struct EnumEntriesRegion {
  WIRE_RECORD(EnumEntriesRegion);
};

class LeaderboardRestControllerApi : public Api {
  API_CLASS(LeaderboardRestControllerApi, Service::Leaderboard, kPlayer);
  OPERATION(Array<Leaderboard>, AllLeaderboards, Get("/v1/leaderboards"));
  OPERATION(Array<Leaderboard>, LeaderboardByPeriodAndRegion,
            Get("/v1/leaderboards/region/{region}/period/{period}"), Path(Text, period),
            Path(Text, region));
  OPERATION(Array<Leaderboard>, LeaderboardsByPeriod, Get("/v1/leaderboards/period/{period}"),
            Path(Text, period));
  OPERATION(Array<Leaderboard>, LeaderboardsByRegion, Get("/v1/leaderboards/region/{region}"),
            Path(Text, region));
  OPERATION(Array<std::string>, Regions, Get("/v1/leaderboards/regions"));
};

class RankingRestControllerApi : public Api {
  API_CLASS(RankingRestControllerApi, Service::Leaderboard, kPlayer);
  OPERATION(Array<Ranking>, NeighborRankings, Post("/v1/rankings/neighbors"),
            Body(RankingRequest, rankingRequest));
  OPERATION(Array<Ranking>, TopRankings, Post("/v1/rankings/top"),
            Body(RankingRequest, rankingRequest));
  OPERATION(Array<Ranking>, UserNeighborRankings, Post("/v1/rankings/user-neighbors"),
            Body(RankingRequest, rankingRequest));
};

class ScoreRestControllerApi : public Api {
  API_CLASS(ScoreRestControllerApi, Service::Leaderboard, kPlayer);
  OPERATION(void, SubmitScore, Post("/v1/scores"), Query(Text, region), Query(int64_t, value));
};

}  // namespace pondero::backend::leaderboard_api
