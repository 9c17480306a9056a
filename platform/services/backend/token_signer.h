#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace platform::services {

// Who a token was issued to.
struct Account {
  std::string user, game;
};

// Issues and checks JSON Web Tokens signed with HMAC-SHA256.
class TokenSigner {
 public:
  enum class Use { Access, Refresh };

  explicit TokenSigner(std::string key) : _key(std::move(key)) {}

  // {"access_token": ..., "refresh_token": ...}
  engine::Json IssuePair(const Account& account) const;
  // Nothing for a token that is malformed, forged, expired or meant for the other use.
  std::optional<Account> Check(std::string_view token, Use use) const;

 private:
  std::string Issue(const Account& account, Use use, int days) const;
  std::string Signature(std::string_view signedPart) const;

  std::string _key;
};

}  // namespace platform::services
