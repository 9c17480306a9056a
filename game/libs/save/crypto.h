#pragma once

#include <string>
#include <string_view>

#include "game/libs/prelude.h"

namespace pondero {

// The cipher of the save-file format: two-key TripleDES under the MD5 digest of a passphrase, in
// Base64. It keeps out idle editing and no more: it is no place for secrets.
class Crypto {
 public:
  // The setting saveFiles.passphrase. Main thread only, so workers are handed it.
  static std::string Key();

  static std::string Encrypt(std::string_view value, std::string_view passphrase = Key());
  // Throws FormatError or CryptoError.
  static std::string Decrypt(std::string_view value, std::string_view passphrase = Key());
};

}  // namespace pondero
