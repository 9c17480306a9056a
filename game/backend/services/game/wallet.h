#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

struct Wallet {
  JsonMap data;
  WIRE_RECORD(Wallet, data);
};

// The player's key-value store in the cloud. A key that holds nothing answers 404.
class WalletRestControllerApi : public Api {
  API_CLASS(WalletRestControllerApi, Service::Game, kPlayer);
  OPERATION(Map<std::string>, DebugHeaders, Get("/v1/wallet/debug"));
  OPERATION(Wallet, DeleteValue, Delete("/v1/wallet/{key}"), Path(Text, key));
  OPERATION(JsonMap, GetData, Get("/v1/wallet"));
  OPERATION(Json, GetValue, Get("/v1/wallet/{key}"), Path(Text, key));
  OPERATION(Wallet, UpdateData, Put("/v1/wallet"), Body(JsonMap, requestBody));
};

}  // namespace pondero::backend::game_api
