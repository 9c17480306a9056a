#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.h"

// Hashes and ciphers. Bytes travel in strings, so they mix freely with files and HTTP bodies.
namespace engine {

DECLARE_ERROR(CryptoError, Error);

// Raw digests; see ToHex.
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

// From the system's generator: unlike Random, never seeded, and fit for keys.
std::string RandomBytes(size_t count);

// Takes the same time wherever the two differ, for checking signatures.
bool SecretsEqual(std::string_view a, std::string_view b);

// AES in CBC mode with PKCS #7 padding. The key has 16, 24 or 32 bytes, the IV 16.
std::string AesEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string AesDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace engine
