/*
 * Serves the player's profile, wallet and tag, each kept as JSON documents under the caller's
 * account. The profile and the tag are one document each, with a default until the first save,
 * while the wallet has one document for each key. NewProfile is both the default profile and the
 * shape that PutProfile checks against.
 */
#include "platform/services/backend/routes.h"

namespace platform::services {
namespace {

using engine::Json;

ServerReply GetProfile(Call& call) {
  // The default is only sent, not stored.
  return Reply(call.store.Find(call.account, "profile").value_or(NewProfile()));
}

// A client cannot read a profile that lacks a member, so none is ever stored.
ServerReply PutProfile(Call& call) {
  const Json body = call.Object(), shape = NewProfile();
  Json profile;
  // Goes by the shape, not by the body: each member must be there with the same JSON kind, and
  // members that the shape does not know are dropped.
  for (const auto& [name, example] : shape.Members()) {
    if (body[name].GetKind() != example.GetKind()) {
      throw Refusal(400, "'" + name + "' must be " + std::string(example.KindName()) + ".");
    }
    profile.Set(name, body[name]);
  }
  call.store.Put(call.account, "profile", "", profile);
  return Reply(profile);
}

ServerReply GetWalletValue(Call& call) {
  const std::optional<Json> value = call.store.Find(call.account, "wallet", call.argument);
  if (!value) throw Refusal(404, "Nothing is stored under this key.");
  return Reply(*value);
}

ServerReply PutWallet(Call& call) {
  const Json changes = call.Object();
  for (const auto& [key, value] : changes.Members())
    call.store.Put(call.account, "wallet", key, value);
  ServerReply reply = Reply(Json::Object({{"data", call.store.All(call.account, "wallet")}}));
  // Measures the whole wallet, not just the changes, as small writes add up. The throw leaves
  // through the transaction that Serve put around these writes.
  if (reply.body.size() > LoopbackServer::kMaxBodySize) throw Refusal(413, "The wallet is full.");
  return reply;
}

Json UserTag(Call& call) {
  return call.store.Find(call.account, "tag")
      .value_or(Json::Object({{"id", call.account.user}, {"tag", ""}, {"company", ""}}));
}

ServerReply GetUserTag(Call& call) { return Reply(UserTag(call)); }

ServerReply SaveUserTag(Call& call) {
  Json tag = UserTag(call);
  for (const char* name : {"tag", "company"}) {
    // A name missing from the query keeps its value, while one given empty clears it: "?tag="
    // empties the tag and leaves the company alone.
    if (call.request.query.contains(name)) tag.Set(name, call.Query(name));
  }
  call.store.Put(call.account, "tag", "", tag);
  return TextReply("OK");
}

constexpr Route kRoutes[] = {
    {"GET", "/v1/profiles", GetProfile},     {"PUT", "/v1/profiles", PutProfile},
    {"GET", "/v1/wallet/*", GetWalletValue}, {"PUT", "/v1/wallet", PutWallet},
    {"GET", "/v1/user-tags", GetUserTag},    {"POST", "/v1/user-tags", SaveUserTag},
};

}  // namespace

// A member added here, or a changed kind, is at once demanded of every client that saves a
// profile.
engine::Json NewProfile() {
  return engine::Json::Object({{"gender", "UNKNOWN"},
                               {"region", "OTHER"},
                               {"platform", "ANDROID"},
                               {"displayName", ""},
                               {"avatarIconUrl", ""},
                               {"age", 0},
                               {"avatarIconIndex", 0},
                               {"backgroundIndex", 0},
                               {"frameIndex", 0},
                               {"data", engine::Json::Object()}});
}

std::span<const Route> PlayerDataRoutes() { return kRoutes; }

}  // namespace platform::services
