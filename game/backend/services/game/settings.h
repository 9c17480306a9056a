#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/game/settings_document.h"
#include "game/backend/services/game/settings_reports.h"

namespace pondero::backend::game_api {

// For tools around a build: it shows a build key where the others show a player's token.
class GameSettingsApi : public Api {
  API_CLASS(GameSettingsApi, Service::Game, kBuildKey);
  OPERATION(Array<MediationConfigResponse>, Configs, Get("/v1/mediation-configs"));
  OPERATION(LibraryVersionsResponse, LibraryVersions,
            Get("/v1/game-settings/{gameId}/library-versions"), Path(Guid, gameId));
  OPERATION(GameNetworksResponse, Networks, Get("/v1/game-settings/{gameId}/networks"),
            Path(Guid, gameId));
  OPERATION(GameSettingsEnvelope, Settings, Get("/v1/game-settings/{gameId}"), Path(Guid, gameId));
  OPERATION(ValidationResponse, Validation, Get("/v1/game-settings/{gameId}/validation"),
            Path(Guid, gameId));
};

}  // namespace pondero::backend::game_api
