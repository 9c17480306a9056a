#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

struct HelpRequestDto {
  WIRE_ENUM(StatusEnum, (ACTIVE, COMPLETED, EXPIRED));
  WIRE_ENUM(TypeEnum, (LIFE, BOOST));
  Guid id, userId;
  DateTime createdAt, cooldownAt;
  int amount{}, received{};
  StatusEnum status{};
  TypeEnum type{};
  WIRE_RECORD(HelpRequestDto, id, userId, createdAt, cooldownAt, amount, received, status, type);
};

// Help that a player has received and may use.
struct InventoryResponse {
  // The same members as a request's, but a type of its own: the two may part on the wire.
  WIRE_ENUM(TypeEnum, (LIFE, BOOST));
  WIRE_ENUM(StatusEnum, (AVAILABLE, USED));
  Guid id;
  DateTime createdAt;
  Guid userId, teamId, gameId;
  TypeEnum type{};
  StatusEnum status{};
  WIRE_RECORD(InventoryResponse, id, createdAt, userId, teamId, gameId, type, status);
};

class HelpRestControllerApi : public Api {
  API_CLASS(HelpRestControllerApi, Service::Game, kPlayer);
  OPERATION(void, CreateHelpRequest, Post("/v1/team/help/request"), Query(int, amount),
            Query(Text, type));
  OPERATION(Array<HelpRequestDto>, GetAllActiveRequestsByTeam,
            Get("/v1/team/help/{teamId}/requests"), Path(Guid, teamId));
  OPERATION(int, GetWeeklyHelpResponseCount, Get("/v1/team/help/{teamId}/count"),
            Path(Guid, teamId), OptionalQuery(std::optional<Guid>, userId));
  OPERATION(void, ResponseToRequest, Post("/v1/team/help/{requestId}/response"),
            Path(Guid, requestId));
};

class HelpInventoryRestControllerApi : public Api {
  API_CLASS(HelpInventoryRestControllerApi, Service::Game, kPlayer);
  OPERATION(Array<InventoryResponse>, GetUserActiveInventoryList,
            Get("/v1/team/help/inventory/list"));
  OPERATION(void, UseInventory, Post("/v1/team/help/inventory/{inventoryId}/use"),
            Path(Guid, inventoryId));
};

}  // namespace pondero::backend::game_api
