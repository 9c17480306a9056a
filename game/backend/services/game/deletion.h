#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

struct DeletionRequestResponse {
  Guid id;
  WIRE_RECORD(DeletionRequestResponse, id);
};

// Asks the service to delete the account's data.
class DeletionRequestsApi : public Api {
  API_CLASS(DeletionRequestsApi, Service::Game, kPlayer);
  OPERATION(DeletionRequestResponse, CreateDeletionRequest, Post("/v1/deletion-requests"));
};

}  // namespace pondero::backend::game_api
