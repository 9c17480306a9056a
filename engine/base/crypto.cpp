#include "engine/base/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace engine {
namespace {

constexpr size_t kAesBlock = 16;

const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

const EVP_CIPHER* AesFor(std::string_view key) {
  if (key.size() == 16) return EVP_aes_128_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  if (key.size() == 32) return EVP_aes_256_cbc();
  throw CryptoError("An AES key has 16, 24 or 32 bytes.");
}

std::string RunAes(bool encrypt, std::string_view key, std::string_view iv, std::string_view in) {
  if (iv.size() != kAesBlock) throw CryptoError("An AES initialisation vector has 16 bytes.");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string out(in.size() + kAesBlock, '\0');
  int body = 0, tail = 0;
  if (!EVP_CipherInit_ex(context.get(), AesFor(key), nullptr, In(key), In(iv), encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(out), &body, In(in), static_cast<int>(in.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(out) + body, &tail)) {
    throw CryptoError("The data is damaged or the key is wrong.");
  }
  out.resize(body + tail);
  return out;
}

}  // namespace

std::string Sha256(std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  SHA256(In(bytes), bytes.size(), Out(digest));
  return digest;
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  if (!HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(),
            Out(digest), nullptr)) {
    throw CryptoError("The data could not be signed.");
  }
  return digest;
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) {
    throw CryptoError("The system gave no random bytes.");
  }
  return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string AesEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  return RunAes(true, key, iv, plain);
}

std::string AesDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  return RunAes(false, key, iv, cipher);
}

}  // namespace engine
