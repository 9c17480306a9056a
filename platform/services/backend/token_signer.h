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

// How long tokens last. The game's clients renew an access token that has run out.
struct TokenLives {
  int64_t accessSeconds = 365 * 86400;
  int64_t refreshSeconds = 3650 * 86400;
};

// Issues and checks JSON Web Tokens signed with HMAC-SHA256.
class TokenSigner {
 public:
  enum class Use { Access, Refresh };

  explicit TokenSigner(std::string key, TokenLives lives = {})
      : _key(std::move(key)), _lives(lives) {}

  // {"access_token": ..., "refresh_token": ...}
  engine::Json IssuePair(const Account& account) const;
  // Nothing for a token that is malformed, forged, expired or meant for the other use.
  std::optional<Account> Check(std::string_view token, Use use) const;

 private:
  std::string Issue(const Account& account, Use use, int64_t seconds) const;
  std::string Signature(std::string_view signedPart) const;

  std::string _key;
  TokenLives _lives;
};

}  // namespace platform::services
