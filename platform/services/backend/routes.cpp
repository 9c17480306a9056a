/*
 * Gives the route handlers their common ways to read a request and check a token; bad input ends
 * in a Refusal, while a missing header or query value reads as empty.
 */
#include "platform/services/backend/routes.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace platform::services {

std::string Call::Header(const std::string& lowerCaseName) const {
  const auto found = request.headers.find(lowerCaseName);
  return found == request.headers.end() ? "" : std::string(engine::Trim(found->second));
}

std::string Call::Query(const std::string& name) const {
  const auto found = request.query.find(name);
  return found == request.query.end() ? "" : found->second;
}

engine::Json Call::Object() const {
  std::optional<engine::Json> body = engine::Json::TryParse(request.body);
  if (!body || !body->IsObject()) throw Refusal(400, "The body must be a JSON object.");
  return std::move(*body);
}

// The result refers into `object`, which must outlive it; do not pass a temporary and keep the
// reference.
const std::string& RequiredText(const engine::Json& object, std::string_view name) {
  const engine::Json& member = object[name];
  if (!member.IsString() || engine::IsBlank(member.Text())) {
    throw Refusal(400, fmt::format("'{}' is required.", name));
  }
  return member.Text();
}

// A token can outlast its user, as DeleteUser removes only the row, so the user is looked up each
// time.
Account Authenticate(Store& store, std::string_view token, TokenSigner::Use use) {
  const std::optional<Account> account = store.Tokens().Check(token, use);
  if (!account || store.Db().Run("SELECT 1 FROM users WHERE id = ?", {account->user}).empty()) {
    throw Refusal(401, "The token is not valid.");
  }
  return *account;
}

}  // namespace platform::services
