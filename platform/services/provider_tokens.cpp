/*
 * Issues and checks signed tokens that vouch for a provider account. Issuing encodes a header and
 * the claims, joins them with a dot and appends an HMAC-SHA256 of that text; checking recomputes
 * the HMAC over the same text before it reads a claim. Both sides take the key from one file in
 * the store, so a token stays good across runs while that file is kept.
 */
#include "platform/services/provider_tokens.h"

#include <mutex>

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "platform/services/store_folder.h"

namespace platform::services {
namespace {

using engine::Json;

constexpr int64_t kLifeSeconds = 3600;

// Made once for a store, and read by the backend's thread as well as the game's.
std::string Key() {
  // Held over both the read and the write, so that two threads that find no key cannot each make
  // one and sign with different keys.
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const std::filesystem::path file = StorePath("provider.key");
  // Never one that another user has put there, nor one read through a link.
  if (auto key = engine::TryReadOwnFile(file, 64); key && key->size() == 64) return *key;
  // 32 bytes make 64 hex digits, the length that the read above demands.
  const std::string key = engine::ToHex(engine::RandomBytes(32));
  engine::WriteFileAtomically(file, key);  // readable by the player alone
  return key;
}

std::string Signature(std::string_view signedPart) {
  return engine::ToBase64Url(engine::HmacSha256(Key(), signedPart));
}

}  // namespace

std::string IssueProviderToken(std::string_view provider, const ProviderAccount& account) {
  const int64_t now = engine::DateTime::UtcNow().UnixSeconds();
  const Json claims = Json::Object({{"iss", provider},
                                    {"sub", account.id},
                                    {"name", account.name},
                                    {"email", account.email},
                                    {"iat", now},
                                    {"exp", now + kLifeSeconds}});
  const std::string signedPart = engine::ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." +
                                 engine::ToBase64Url(claims.Dump());
  return signedPart + "." + Signature(signedPart);
}

std::optional<ProviderAccount> CheckProviderToken(std::string_view provider,
                                                  std::string_view token) {
  const std::vector<std::string> parts = engine::Split(token, '.');
  // The header's algorithm is never consulted, so a token cannot choose how it is checked.
  if (parts.size() != 3 || !engine::SecretsEqual(parts[2], Signature(parts[0] + "." + parts[1])))
    return std::nullopt;
  const std::optional<Json> claims = Json::TryParse(engine::FromBase64Url(parts[1]).value_or(""));
  // The expiry itself is already too late: a token issued at second 1000 passes at 4599 and fails
  // at 4600.
  if (!claims || (*claims)["iss"].Text() != provider || !(*claims)["exp"].IsNumber() ||
      (*claims)["exp"].AsLong() <= engine::DateTime::UtcNow().UnixSeconds() ||
      engine::IsBlank((*claims)["sub"].Text())) {
    return std::nullopt;
  }
  return ProviderAccount{(*claims)["sub"].Text(), (*claims)["name"].Text(),
                         (*claims)["email"].Text()};
}

}  // namespace platform::services
