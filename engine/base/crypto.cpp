/*
 * Wraps OpenSSL's digests, HMAC, random bytes and TripleDES so that bytes go in and out as strings
 * and a failed call becomes a CryptoError. The two digests share one helper and the two cipher
 * directions another, while In and Out adapt strings to the byte pointers of OpenSSL. No state is
 * kept between calls.
 */
#include "engine/base/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace engine {
namespace {

// An empty view may hold a null pointer, so OpenSSL is given the address of an empty literal
// instead.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(algorithm), '\0');
  if (!EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, algorithm, nullptr)) {
    throw CryptoError("The data could not be hashed.");
  }
  return digest;
}

std::string RunTripleDes(bool encrypt, std::string_view key, std::string_view in) {
  if (key.size() != 16) throw CryptoError("A two-key TripleDES key has 16 bytes.");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding makes the output longer than the input, by a whole block when the input already fills
  // its blocks: 16 bytes encrypt to 24.
  std::string out(in.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int body = 0, tail = 0;
  if (!EVP_CipherInit_ex(context.get(), EVP_des_ede_ecb(), nullptr, In(key), nullptr, encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(out), &body, In(in), static_cast<int>(in.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(out) + body, &tail)) {
    // When decrypting, the final step checks the padding, and that is how a wrong key usually
    // shows. A wrong key can still happen to give valid padding, so success does not prove that
    // the key was right.
    throw CryptoError("The data is damaged or the key is wrong.");
  }
  // Cuts off the spare room; only these two counts tell the true length.
  out.resize(body + tail);
  return out;
}

}  // namespace

std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }
std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  // HMAC writes straight into this buffer, so it must have its full 32 bytes beforehand.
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
  // The sizes go first because CRYPTO_memcmp reads the same number of bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string TripleDesEncrypt(std::string_view key, std::string_view plain) {
  return RunTripleDes(true, key, plain);
}

std::string TripleDesDecrypt(std::string_view key, std::string_view cipher) {
  return RunTripleDes(false, key, cipher);
}

}  // namespace engine
