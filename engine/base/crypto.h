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

// Too weak for anything but the file formats that name them. The cipher is two-key TripleDES (a key
// of 16 bytes) in ECB mode with PKCS #7 padding.
std::string Md5(std::string_view bytes);
std::string TripleDesEncrypt(std::string_view key, std::string_view plain);
std::string TripleDesDecrypt(std::string_view key, std::string_view cipher);

}  // namespace engine
