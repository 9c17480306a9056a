/*
 * Makes and checks signed tokens that carry their own claims, so nothing is stored for each token.
 * Issuing joins an encoded header and encoded claims with a dot and signs that text; checking
 * signs the same two parts again and compares before it reads a claim.
 */
#include "platform/services/backend/token_signer.h"

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "engine/base/encoding.h"
#include "engine/base/strings.h"

namespace platform::services {
namespace {

using engine::DateTime;
using engine::Json;

const char* NameOf(TokenSigner::Use use) {
  return use == TokenSigner::Use::Access ? "access" : "refresh";
}

}  // namespace

Json TokenSigner::IssuePair(const Account& account) const {
  return Json::Object({{"access_token", Issue(account, Use::Access, _lives.accessSeconds)},
                       {"refresh_token", Issue(account, Use::Refresh, _lives.refreshSeconds)}});
}

// The order matters: the claims are parsed without a guard against bad JSON, which holds only
// because the signature has already matched.
std::optional<Account> TokenSigner::Check(std::string_view token, Use use) const {
  const std::vector<std::string> parts = engine::Split(token, '.');
  if (parts.size() != 3 || !engine::SecretsEqual(parts[2], Signature(parts[0] + "." + parts[1]))) {
    return std::nullopt;
  }
  // Only what we signed ourselves gets this far.
  const std::optional<std::string> payload = engine::FromBase64Url(parts[1]);
  if (!payload) return std::nullopt;
  const Json claims = Json::Parse(*payload);
  // The expiry second itself is too late: a token issued at 1000 for 60 seconds passes at 1059 and
  // is refused at 1060.
  if (claims["use"].Text() != NameOf(use) ||
      claims["exp"].AsLong() <= DateTime::UtcNow().UnixSeconds()) {
    return std::nullopt;
  }
  return Account{claims["sub"].Text(), claims["aud"].Text()};
}

std::string TokenSigner::Issue(const Account& account, Use use, int64_t seconds) const {
  const DateTime now = DateTime::UtcNow();
  const Json claims = Json::Object({{"sub", account.user},
                                    {"aud", account.game},
                                    {"use", NameOf(use)},
                                    {"iat", now.UnixSeconds()},
                                    {"exp", now.UnixSeconds() + seconds}});
  const std::string signedPart = engine::ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." +
                                 engine::ToBase64Url(claims.Dump());
  return signedPart + "." + Signature(signedPart);
}

std::string TokenSigner::Signature(std::string_view signedPart) const {
  // Base64url has no dot in its alphabet, so a token splits into exactly three parts.
  return engine::ToBase64Url(engine::HmacSha256(_key, signedPart));
}

}  // namespace platform::services
