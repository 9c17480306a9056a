/*
 * Keeps the game id and logger shared by the backend code and passes them on at start-up. Init
 * must run first, since it also sets up authentication, on which the socket address depends for
 * its token.
 */
#include "game/backend/api_util.h"

#include <fmt/format.h>

#include "engine/base/global.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/offers/ip_check_service.h"
#include "game/backend/rest/addresses.h"

namespace pondero {
namespace {

constexpr std::string_view kTournamentNotificationApiVersion = "v1.0.11";

struct Registry {
  std::string gameId;
  std::shared_ptr<backend::ILogger> logger = std::make_shared<backend::ConsoleLogger>();
};

}  // namespace

void ApiUtil::Init(const std::string& gameId, const std::filesystem::path& dataDirectory,
                   std::shared_ptr<backend::ILogger> logger) {
  // Both arguments are checked before anything is stored, so a refused call changes nothing.
  if (gameId.empty()) throw ArgumentError("gameId cannot be null or empty");
  if (dataDirectory.empty()) throw ArgumentError("dataDirectory cannot be null or empty");
  GameId() = gameId;
  if (logger) Logger() = std::move(logger);
  // Reads the stored logger, because the parameter is either null or already moved from.
  backend::Authentication::Init(gameId, dataDirectory, Logger());
  IpCheckApi().logger = Logger();
}

std::string& ApiUtil::GameId() { return Global<Registry>().gameId; }

std::shared_ptr<backend::ILogger>& ApiUtil::Logger() { return Global<Registry>().logger; }

std::shared_ptr<backend::Authentication> ApiUtil::Authentication() {
  return backend::Authentication::Instance();
}

backend::IpCheckService& ApiUtil::IpCheckApi() { return backend::IpCheckService::Instance(); }

std::string ApiUtil::TournamentApiWebSocketUrl() {
  // The token is read at each call, so build the address anew for each connection.
  return fmt::format(
      "wss://{}/{}/ws?token={}&gameId={}", backend::ServiceHost(backend::kNotificationService),
      kTournamentNotificationApiVersion, backend::Authentication::TokenProvider()(), GameId());
}

}  // namespace pondero
