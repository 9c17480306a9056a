#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

// The claims of a JSON Web Token, read without checking its signature: the server checks that.
// Nothing when the text is not such a token or its payload is not a JSON object.
std::optional<Json> JwtClaims(std::string_view token);

// The account's two JSON Web Tokens, as they are stored.
struct TokenData {
  std::string ToJson() const;
  // Throws JsonError. The JSON null gives an empty pair.
  static TokenData FromJson(std::string_view json);
  // By the token's "exp" claim; the signature is the server's business. A token that cannot be
  // read has expired.
  static bool IsExpired(DateTime dateTime, std::string_view token);

  std::string accessToken, refreshToken;
};

}  // namespace pondero::backend
