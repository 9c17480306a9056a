/*
 * Turns save text into Base64 cipher text and back, taking the passphrase from the configuration
 * when the caller gives none. Both directions derive the key alike, so reading a text needs the
 * passphrase it was written with.
 */
#include "game/libs/save/crypto.h"

#include "engine/base/app_config.h"
#include "engine/base/crypto.h"
#include "engine/base/encoding.h"

namespace pondero {
namespace {

struct SaveFileSettings {
  static constexpr std::string_view kSection = "saveFiles";
  std::string passphrase = "Riddlesome!Doodle!Bulbs!Thinker";
  JSON_FIELDS(passphrase)
};

}  // namespace

std::string Crypto::Key() { return Config<SaveFileSettings>().passphrase; }

std::string Crypto::Encrypt(std::string_view value, std::string_view passphrase) {
  return ToBase64(TripleDesEncrypt(Md5(passphrase), value));
}

std::string Crypto::Decrypt(std::string_view value, std::string_view passphrase) {
  // Undoes Encrypt in reverse order; text that is not Base64 fails before any deciphering.
  const std::optional<std::string> cipher = FromBase64(value);
  if (!cipher) throw FormatError("The text is not Base64.");
  return TripleDesDecrypt(Md5(passphrase), *cipher);
}

}  // namespace pondero
