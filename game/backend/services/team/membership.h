#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

// A player's request to join a team.
struct ParticipationResponse {
  WIRE_ENUM(StatusEnum, (PENDING, APPROVED, REJECTED, BANNED, LEFT, CANCELED));
  Guid id, userId;
  StatusEnum status{};
  DateTime createdAt;
  WIRE_RECORD(ParticipationResponse, Optional(id), userId, status, createdAt);
};

struct MemberResponse {
  WIRE_ENUM(RoleEnum, (LEADER, COLEADER, MEMBER), "CO_LEADER");
  Guid memberId, userId;
  Text userName;
  RoleEnum role{};
  int userLevel{};
  WIRE_RECORD(MemberResponse, memberId, userId, userName, role, userLevel);
};

class ParticipationRestControllerApi : public Api {
  API_CLASS(ParticipationRestControllerApi, Service::Game, kPlayer);
  OPERATION(ParticipationResponse, CreateRequest, Post("/v1/team/participation/{teamId}/join"),
            Path(Guid, teamId));
  OPERATION(Array<ParticipationResponse>, GetPendingRequests,
            Get("/v1/team/participation/{teamId}/requests"), Path(Guid, teamId));
  OPERATION(ParticipationResponse, HandleRequest, Post("/v1/team/participation/{requestId}/handle"),
            Path(Guid, requestId), Query(Text, status));
  OPERATION(void, KickMember, Post("/v1/team/participation/kick"), Query(Guid, memberId),
            Query(Text, reason));
  OPERATION(void, LeaveTeam, Post("/v1/team/participation/leave"));
};

class MemberRestControllerApi : public Api {
  API_CLASS(MemberRestControllerApi, Service::Game, kPlayer);
  OPERATION(void, ChangeRole, Post("/v1/team/members/{memberId}/role"), Path(Guid, memberId),
            Query(Text, role));
  OPERATION(Array<MemberResponse>, GetMemberList, Get("/v1/team/members/{teamId}/list"),
            Path(Guid, teamId));
};

}  // namespace pondero::backend::game_api
