/*
 * Keeps what the game logs: sessions, events, progress, and the QA logs and remote config fetches
 * that need a pairing first. Entries are appended under an id, and for QA data that id comes from
 * the client, so that something sent twice is reported as a duplicate and not stored again. The id
 * that CreateSession returns is the one that IngestRemoteConfig later looks up.
 */
#include "engine/base/date_time.h"
#include "platform/services/backend/routes.h"

namespace platform::services {
namespace {

using engine::Json;

ServerReply CreateSession(Call& call) {
  const std::string id = NewId();
  call.store.Append(call.account, "session", id, call.Object());
  return TextReply(id);
}

// Serves both index routes; the one without '*' has no argument, so its events carry an empty
// index.
ServerReply IndexEvent(Call& call) {
  const std::string id = NewId();
  call.store.Append(call.account, "event", id,
                    Json::Object({{"index", call.argument}, {"event", call.Object()}}));
  return Reply(Json::Object({{"id", id}}));
}

ServerReply SubmitProgress(Call& call) {
  call.store.Append(call.account, "progress", NewId(), call.Object());
  return TextReply("OK");
}

// Nobody hands out codes on one machine: any code pairs the player's device with its own log.
ServerReply Pair(Call& call) {
  const Json body = call.Object();
  // Called only to refuse a body without a code; the code itself is not used.
  RequiredText(body, "code");
  Json pairing = Json::Object({{"paired", true},
                               {"ownerName", "Local QA"},
                               {"deviceAlias", body["deviceAlias"].Text()},
                               {"pairedAt", engine::DateTime::UtcNow().ToIso()},
                               {"loggingEnabled", true}});
  call.store.Put(call.account, "pairing", RequiredText(body, "deviceId"), pairing);
  // Set after the pairing is stored, so PairingStatus returns it without an outcome.
  pairing.Set("outcome", "PAIRED");
  return Reply(pairing);
}

// Without a deviceId the search is for an empty key, under which Pair never stores anything, so
// the answer is 404.
ServerReply PairingStatus(Call& call) {
  const std::optional<Json> pairing =
      call.store.Find(call.account, "pairing", call.Query("deviceId"));
  if (!pairing) throw Refusal(404, "The device is not paired.");
  return Reply(*pairing);
}

void RequirePairing(Call& call) {
  if (call.store.All(call.account, "pairing").Size() == 0)
    throw Refusal(403, "The device is not paired.");
}

ServerReply IngestLogs(Call& call) {
  RequirePairing(call);
  const std::optional<Json> entries = Json::TryParse(call.request.body);
  if (!entries || !entries->IsArray()) throw Refusal(400, "The body must be a JSON array.");
  size_t accepted = 0;
  for (const Json& entry : entries->Items()) {
    // Append tells whether the id was new. Of 5 entries with 2 known ids, 3 are accepted and 2 are
    // duplicates; sending all 5 again gives 0 and 5, and only then is "duplicate" true. An empty
    // array gives 0, 0 and false.
    accepted += call.store.Append(call.account, "qa-log", RequiredText(entry, "id"), entry);
  }
  const size_t duplicates = entries->Size() - accepted;
  return Reply(Json::Object({{"accepted", accepted},
                             {"duplicates", duplicates},
                             {"duplicate", accepted == 0 && duplicates > 0}}));
}

ServerReply IngestRemoteConfig(Call& call) {
  RequirePairing(call);
  const Json body = call.Object();
  // Every session counts its fetches from zero.
  const std::string id = body["sessionId"].Text() + "/" + RequiredText(body, "fetchId");
  const bool isNew = call.store.Append(call.account, "qa-config", id, body);
  int changed = 0;
  // Counts the keys after the fetch whose value differs from before. From {a:1, b:2, c:3} to {a:1,
  // b:5} the count is 1: b changed, and c, which is gone, is not looked at.
  for (const auto& [key, value] : body["afterFetch"].Members())
    changed += body["beforeFetch"][key] != value;
  // Only reported: the fetch is stored whether or not its session is known.
  const bool sessionFound =
      call.store.Find(call.account, "session", body["sessionId"].Text()).has_value();
  return Reply(Json::Object({{"keyCount", body["afterFetch"].Size()},
                             {"changedCount", changed},
                             {"duplicate", !isNew},
                             {"sessionFound", sessionFound}}));
}

// Each handler here works on call.account, which Dispatch fills only for Player routes, so none of
// these may be marked Open.
constexpr Route kRoutes[] = {
    {"POST", "/v1/eventlog/session", CreateSession},
    {"POST", "/v1/eventlog/session/without-ad-ids", CreateSession},
    {"POST", "/v1/eventlog/index", IndexEvent},
    {"POST", "/v1/eventlog/index/*", IndexEvent},
    {"POST", "/v2/progress", SubmitProgress},
    {"POST", "/v2/progress/without-ad-ids", SubmitProgress},
    {"POST", "/v1/qa/pairing", Pair},
    {"GET", "/v1/qa/pairing", PairingStatus},
    {"POST", "/v1/qa/logs", IngestLogs},
    {"POST", "/v1/qa/remote-config", IngestRemoteConfig},
};

}  // namespace

std::span<const Route> LogRoutes() { return kRoutes; }

}  // namespace platform::services
