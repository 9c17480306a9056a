/*
 * Takes each request of the loopback server through one path. Serve may answer with a planned
 * fault, then takes the lock, counts the call, opens the store if needed and passes the request to
 * Dispatch or ServeTournament. Dispatch finds the first matching route and checks the caller where
 * the route is for a player, all within one transaction. Handlers refuse by throwing Refusal,
 * which passes out through that transaction before Serve makes an error reply of it.
 */
#include "platform/services/backend/local_backend.h"

#include <chrono>
#include <utility>

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/net/http.h"
#include "engine/storage/database.h"
#include "platform/services/backend/routes.h"
#include "platform/services/service_faults.h"
#include "platform/services/tournament/tournament_service.h"

namespace platform::services {
namespace {

using engine::Json;

bool Matches(const Route& route, Call& call) {
  const std::string& path = call.request.path;
  if (route.method != call.request.method) return false;
  if (!route.path.ends_with('*')) return route.path == path;
  const size_t stem = route.path.size() - 1;
  if (!path.starts_with(route.path.substr(0, stem)) || path.find('/', stem) != path.npos)
    return false;
  const std::optional<std::string> argument = engine::PercentDecode(path.substr(stem));
  call.argument = argument.value_or("");
  return argument.has_value();
}

// A missing header or another scheme becomes an empty token, which is left to Authenticate to
// refuse.
Account Caller(const Call& call) {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string header = call.Header("authorization");
  const std::string token = header.starts_with(kScheme) ? header.substr(kScheme.size()) : "";
  const Account account = Authenticate(call.store, token, TokenSigner::Use::Access);
  if (call.Header("x-game-id") != account.game)
    throw Refusal(403, "The token is for another game.");
  return account;
}

ServerReply Dispatch(Call call) {
  for (const auto routes : {AccountRoutes(), PlayerDataRoutes(), LogRoutes(), OfferRoutes()}) {
    for (const Route& route : routes) {
      if (!Matches(route, call)) continue;
      if (route.access == Route::Access::Player) call.account = Caller(call);
      return route.handle(call);
    }
  }
  throw Refusal(404, "The local backend does not serve this.");
}

// A user's display name and avatar, for the tournament's boards.
std::optional<tournament::PublicFace> FaceOf(Store& store, const std::string& game,
                                             const std::string& user) {
  const std::optional<Json> profile = store.Find({user, game}, "profile");
  if (!profile) return std::nullopt;
  return tournament::PublicFace{
      (*profile)["displayName"].Text(),
      (*profile)["avatarIconIndex"].IsNumber() ? (*profile)["avatarIconIndex"].AsInt() : 0};
}

// Made once for the data folder, and never one that was planted there or read through a link.
std::string DeviceKey() {
  const std::filesystem::path file = engine::DataPath(LocalBackend::kDeviceKeyFile);
  constexpr size_t kLength = 64;
  // Only a file of exactly 64 characters counts as a key: 32 random bytes in hex.
  if (auto key = engine::TryReadOwnFile(file, kLength); key && key->size() == kLength) return *key;
  engine::SetAsideIfStrange(file);
  std::string key = engine::ToHex(engine::RandomBytes(kLength / 2));
  // A key that cannot be saved still serves this run, but the next start makes another, and
  // CheckDeviceKey then refuses the accounts that were registered with this one.
  try {
    engine::WriteFileAtomically(file, key);
  } catch (const engine::IoError& error) {
    engine::Log::Warning("This device's key lasts only this run: {}", error.what());
  }
  return key;
}

ServerReply ErrorReply(int status, const char* message) {
  return {status, Json::Object({{"status", status}, {"message", message}}).Dump()};
}

}  // namespace

LocalBackend::LocalBackend(std::filesystem::path databaseFile, TokenLives lives)
    : _file(std::move(databaseFile)),
      _lives(lives),
      _server([this](const ServerRequest& request) { return Serve(request); }) {
  engine::Http::AddOriginHeader(_server.Address(), {kDeviceKeyHeader, DeviceKey()});
}

// Defined here because the header only declares Store and TournamentService, and unique_ptr needs
// the whole types to delete them.
LocalBackend::~LocalBackend() = default;

// Needs the lock held and _store open. Only the check of the caller runs in the backend's
// transaction; the tournament service works after it has ended, and reads names and avatars back
// through FaceOf.
ServerReply LocalBackend::ServeTournament(const ServerRequest& request) {
  Account account;
  _store->Db().Transaction([&] { account = Caller({request, *_store}); });
  if (!_tournaments) {
    _tournaments =
        std::make_unique<tournament::TournamentService>(_file.parent_path() / "tournament.db");
  }
  Store& store = *_store;
  return _tournaments->Serve(request, account.user, [&](const std::string& user) {
    return FaceOf(store, account.game, user);
  });
}

ServerReply LocalBackend::Serve(const ServerRequest& request) {
  // Before the lock, so that a stalled request holds up no other.
  const bool tournament = tournament::TournamentService::Serves(request);
  if (auto faulty = FaultyReply(tournament ? LocalService::Tournament : LocalService::Backend))
    return *faulty;
  const std::lock_guard lock(_mutex);
  // Far more than the game ever asks; what runs wild beyond it is told to wait.
  constexpr int kMaxCallsPerSecond = 1000;
  const int64_t second = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
  // Each new second starts the count afresh: call 1001 within one second gets 429, while the first
  // call of the next second passes.
  if (std::exchange(_second, second) != second) _callsThisSecond = 0;
  if (++_callsThisSecond > kMaxCallsPerSecond) {
    return ErrorReply(429, "The local backend is busy; try again in a moment.");
  }
  try {
    // Opened within the try, so a failure becomes an error reply and leaves _store empty for the
    // next request to try again.
    if (!_store) _store = std::make_unique<Store>(_file, _lives);
    if (tournament) return ServeTournament(request);
    ServerReply reply;
    _store->Db().Transaction([&] { reply = Dispatch({request, *_store}); });
    return reply;
  } catch (const Refusal& refusal) {
    return ErrorReply(refusal.status, refusal.what());
  } catch (const std::exception& error) {
    // The cast gives null for errors that are not the database's, which then go on to the 500. The
    // details go to the log, and the client gets only a general message.
    const auto* database = dynamic_cast<const engine::DatabaseError*>(&error);
    if (database && database->isFull) return ErrorReply(507, "The local backend's store is full.");
    engine::Log::Warning("The local backend failed on {} {}: {}", request.method, request.path,
                         error.what());
    return ErrorReply(500, "The local backend failed.");
  }
}

}  // namespace platform::services
