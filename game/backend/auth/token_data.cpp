/*
 * Converts the token pair to and from its stored JSON and reads the claims inside a token to tell
 * whether it has expired. Whatever keeps the expiry from being read counts as expired.
 */
#include "game/backend/auth/token_data.h"

#include <cmath>

#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "game/backend/services/auth_records.h"
#include "game/backend/wire/codec.h"

namespace pondero::backend {

using auth_api::TokenResponse;

std::optional<Json> JwtClaims(std::string_view token) {
  const std::vector<std::string> parts = Split(token, '.');
  if (parts.size() < 2) return std::nullopt;
  // A payload that cannot be decoded is treated as empty text and ends as nothing, like any other
  // that is no JSON object.
  std::optional<Json> claims = Json::TryParse(FromBase64Url(parts[1]).value_or(""));
  if (!claims || !claims->IsObject()) return std::nullopt;
  return claims;
}

std::string TokenData::ToJson() const { return TokenResponse{accessToken, refreshToken}.ToJson(); }

TokenData TokenData::FromJson(std::string_view json) {
  const TokenResponse pair = ReadText<TokenResponse>(json).value_or(TokenResponse());
  return {pair.accessToken.value_or(""), pair.refreshToken.value_or("")};
}

bool TokenData::IsExpired(DateTime dateTime, std::string_view token) {
  if (Split(token, '.').size() != 3) return true;
  const Json claims = JwtClaims(token).value_or(Json());
  const std::optional<double> exp =
      claims["exp"].IsNumber() ? ParseDouble(claims["exp"].Text()) : std::nullopt;
  if (!exp) return true;
  // A fractional time is rounded to whole seconds. With an "exp" of 1000 the token is good at 999
  // and expired at 1000; a time past what DateTime can hold counts as expired too.
  const double seconds = std::nearbyint(*exp);
  return seconds > static_cast<double>(DateTime::Max().UnixSeconds()) ||
         static_cast<double>(dateTime.UnixSeconds()) >= seconds;
}

}  // namespace pondero::backend
