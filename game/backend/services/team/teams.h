#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::game_api {

struct TeamResponse {
  WIRE_ENUM(TypeEnum, (PUBLIC, PRIVATE));
  Guid id;
  Text name, code, description, avatarUrl;
  int totalScore{}, requiredLevel{}, memberCount{};
  Guid ownerUserId;
  TypeEnum type{};
  RegionEnum region{};
  Guid roomId;  // the team's chat room
  WIRE_RECORD(TeamResponse, Optional(id), name, code, description, avatarUrl, totalScore,
              requiredLevel, memberCount, ownerUserId, type, region, roomId);
};

struct TeamCreateRequest {
  using TypeEnum = TeamResponse::TypeEnum;
  Text name, description, avatarUrl;
  TypeEnum type{};
  int requiredLevel{};
  std::optional<RegionEnum> region;
  WIRE_RECORD(TeamCreateRequest, name, description, avatarUrl, type, requiredLevel,
              Optional(region));
};

struct TeamUpdateRequest {
  using TypeEnum = TeamResponse::TypeEnum;
  Text description;
  std::optional<TypeEnum> type;
  int requiredLevel{};
  WIRE_RECORD(TeamUpdateRequest, description, Optional(type), Optional(requiredLevel));
};

class TeamRestControllerApi : public Api {
  API_CLASS(TeamRestControllerApi, Service::Game, kPlayer);
  OPERATION(TeamResponse, CreateTeam, Post("/v1/team/create"),
            Body(TeamCreateRequest, teamCreateRequest));
  OPERATION(Array<TeamResponse>, GetRandomTeams, Get("/v1/team/random"), Query(int, count),
            OptionalQuery(Text, region));
  OPERATION(TeamResponse, GetTeamInfo, Get("/v1/team/{teamId}/info"), Path(Guid, teamId));
  OPERATION(Array<TeamResponse>, GetTopTeams, Get("/v1/team/top"), Query(int, page),
            Query(int, size), OptionalQuery(Text, region));
  OPERATION(Array<TeamResponse>, SearchTeams, Get("/v1/team/search"), Query(Text, query));
  OPERATION(TeamResponse, UpdateTeam, Put("/v1/team/{teamId}/update"), Path(Guid, teamId),
            Body(TeamUpdateRequest, teamUpdateRequest));
};

}  // namespace pondero::backend::game_api
