#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "platform/services/backend/routes.h"
#include "platform/services/provider_tokens.h"

namespace platform::services {
namespace {

using engine::Json;

// A way into an account: a device, or an identity at a social provider, which also tells the name
// that its account goes by.
struct Login {
  std::string game, provider, subject, name;
};

std::optional<std::string> FindUser(Store& store, const Login& login) {
  const auto rows =
      store.Db().Run("SELECT user FROM logins WHERE game = ? AND provider = ? AND subject = ?",
                     {login.game, login.provider, login.subject});
  return rows.empty() ? std::nullopt : std::optional(rows[0].Text(0));
}

void Attach(Store& store, const Login& login, const std::string& user) {
  store.Db().Run("INSERT INTO logins VALUES(?, ?, ?, ?)",
                 {login.game, login.provider, login.subject, user});
}

std::string CreateUser(Store& store, const Login& login, const Json& device) {
  // A machine has a few players; thousands are something running wild.
  constexpr int64_t kMaxAccounts = 1000;
  if (store.Db().Run("SELECT count(*) FROM users").at(0).Int(0) >= kMaxAccounts) {
    throw Refusal(507, "The local backend holds as many accounts as it can.");
  }
  const std::string id = NewId();
  const Json record = Json::Object({{"id", id},
                                    {"username", "player-" + id.substr(0, 8)},
                                    {"deviceId", device["deviceId"].Text()}});
  store.Db().Run("INSERT INTO users VALUES(?, ?)", {id, record.Dump()});
  Attach(store, login, id);
  return id;
}

Json UserRecord(Store& store, const std::string& user) {
  return Json::Parse(store.Db().Run("SELECT record FROM users WHERE id = ?", {user}).at(0).Text(0));
}

ServerReply SignedIn(Store& store, const Account& account, const char* result) {
  return Reply(Json::Object({{"result", result},
                             {"user", UserRecord(store, account.user)},
                             {"token", store.Tokens().IssuePair(account)}}));
}

// A device id is no secret: it travels in logs, addresses and attribution. A device proves that it
// is itself by the key kept in its data folder, which comes with each of its requests. An account
// made before devices had keys takes the first key that comes.
void CheckDeviceKey(Store& store, const Account& account, const Login& login,
                    const std::string& given) {
  constexpr const char* kKind = "deviceKey";
  const std::string hash = given.empty() ? "" : engine::ToHex(engine::Sha256(given));
  if (const std::optional<Json> kept = store.Find(account, kKind, login.subject)) {
    if (hash.empty() || !engine::SecretsEqual(hash, (*kept)["sha256"].Text()))
      throw Refusal(403, "This device id belongs to another device.");
  } else if (!hash.empty()) {
    store.Put(account, kKind, login.subject, Json::Object({{"sha256", hash}}));
  }
}

ServerReply Register(Call& call) {
  const Json device = call.Object();
  const Login login{call.Header("x-game-id"), "DEVICE", RequiredText(device, "deviceId")};
  if (login.game.empty()) throw Refusal(400, "X-GAME-ID is required.");
  const std::string key = call.Header(engine::ToLower(kDeviceKeyHeader));
  if (const auto user = FindUser(call.store, login)) {
    CheckDeviceKey(call.store, {*user, login.game}, login, key);
    return SignedIn(call.store, {*user, login.game}, "EXISTING");
  }
  const Account account{CreateUser(call.store, login, device), login.game};
  CheckDeviceKey(call.store, account, login, key);
  return SignedIn(call.store, account, "CREATED");
}

ServerReply Refresh(Call& call) {
  const std::string token =
      call.Query(call.request.query.contains("refreshToken") ? "refreshToken" : "refresh_token");
  return Reply(
      call.store.Tokens().IssuePair(Authenticate(call.store, token, TokenSigner::Use::Refresh)));
}

// The providers' stand-ins sign what they vouch for; their account id is the identity.
Login SocialLogin(const Call& call) {
  const Json body = call.Object();
  const std::string& provider = RequiredText(body, "provider");
  if (provider != "GOOGLE" && provider != "FACEBOOK" && provider != "APPLE") {
    throw Refusal(400, "The provider is unknown.");
  }
  const std::optional<ProviderAccount> identity =
      CheckProviderToken(provider, RequiredText(body, "token"));
  if (!identity) throw Refusal(401, "The provider's token is not valid.");
  return {call.account.game, provider, identity->id, identity->name};
}

// A profile that has no name yet takes the one that the provider knows the player by, as the
// player would otherwise be asked for it twice.
void TakeProviderName(Store& store, const Account& account, const Login& login) {
  if (engine::IsBlank(login.name)) return;
  engine::Json profile = store.Find(account, "profile").value_or(NewProfile());
  if (!engine::IsBlank(profile["displayName"].Text())) return;
  profile.Set("displayName", login.name);
  store.Put(account, "profile", "", profile);
}

ServerReply IsLinked(Call& call) {
  return Reply(FindUser(call.store, SocialLogin(call)).has_value());
}

ServerReply Link(Call& call) {
  Store& store = call.store;
  const Login login = SocialLogin(call);
  const auto signedIn = [&](const Account& account, const char* result) {
    TakeProviderName(store, account, login);
    return SignedIn(store, account, result);
  };
  if (const auto owner = FindUser(store, login)) {
    return signedIn({*owner, login.game}, *owner == call.account.user
                                              ? "ALREADY_ATTACHED"
                                              : "CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT");
  }
  if (!store.Db()
           .Run("SELECT 1 FROM logins WHERE user = ? AND provider = ?",
                {call.account.user, login.provider})
           .empty()) {
    const std::string user = CreateUser(store, login, UserRecord(store, call.account.user));
    return signedIn({user, login.game}, "CONFLICT_CREATED_NEW_ACCOUNT");
  }
  Attach(store, login, call.account.user);
  return signedIn(call.account, "ATTACHED");
}

// The user's logins and documents go with it.
ServerReply DeleteUser(Call& call) {
  call.store.Db().Run("DELETE FROM users WHERE id = ?", {call.account.user});
  return Reply(Json::Object({{"id", NewId()}}));
}

constexpr Route kRoutes[] = {
    {"POST", "/v1/users", Register, Route::Access::Open},
    {"POST", "/v1/users/without-ad-ids", Register, Route::Access::Open},
    {"POST", "/token/refresh", Refresh, Route::Access::Open},
    {"POST", "/v1/social/is-linked", IsLinked},
    {"POST", "/v1/social/link-user", Link},
    {"POST", "/v1/deletion-requests", DeleteUser},
};

}  // namespace

std::span<const Route> AccountRoutes() { return kRoutes; }

}  // namespace platform::services
