/*
 * Checks the text encodings, gzip and the cryptographic helpers through known answers, round trips
 * and damaged input. Decoders answer bad input with an empty result, except that CodePoints
 * substitutes a replacement character and TripleDesDecrypt throws.
 */
#include "engine/base/encoding.h"

#include <gtest/gtest.h>

#include "engine/base/crypto.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

TEST(Encoding, Base64AndPercent) {
  // These two bytes split into the six-bit values 62, 63 and 60, so they reach both characters
  // that differ in the URL alphabet, and need padding.
  EXPECT_EQ(ToBase64("\xfb\xff"), "+/8=");
  EXPECT_EQ(ToBase64Url("\xfb\xff"), "-_8");
  // Lengths 0 to 7 meet every padding case, and the later bytes (164, 205, 246) lie beyond ASCII.
  for (std::string bytes; bytes.size() < 8; bytes += static_cast<char>(bytes.size() * 41)) {
    EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
    EXPECT_EQ(FromBase64Url(ToBase64Url(bytes)), bytes);
    EXPECT_EQ(PercentDecode(PercentEncode(bytes)), bytes);
  }
  for (const char* text : {"QQ", "Q===", "QQ=Q", "-_8="}) EXPECT_FALSE(FromBase64(text)) << text;
  EXPECT_EQ(PercentEncode("a b/é~"), "a%20b%2F%C3%A9~");
  EXPECT_FALSE(PercentDecode("%4"));
}

TEST(Encoding, CodePointsOfUtf8) {
  EXPECT_EQ(CodePoints("a\xC3\xBC\xD8\xA8\xF0\x9F\x98\x80"), U"a\u00FC\u0628\U0001F600");
  EXPECT_EQ(Utf8(U"a\u00FC\u0628\U0001F600"), "a\xC3\xBC\xD8\xA8\xF0\x9F\x98\x80");
  // Cut, overlong and stray bytes each become one replacement character.
  EXPECT_EQ(CodePoints("\xC3"), U"\uFFFD");
  EXPECT_EQ(CodePoints("\xC0\xAFx"), U"\uFFFD\uFFFDx");
  EXPECT_EQ(CodePoints("\x80"), U"\uFFFD");
}

TEST(Encoding, GunzipRefusesCutAndOversizedData) {
  const std::string text(200'000, 'x'), packed = Gzip(text);
  EXPECT_EQ(Gunzip(packed), text);
  EXPECT_EQ(Gunzip(Gzip("")), "");
  // The missing byte belongs to gzip's trailer, so even complete content is refused when its
  // ending is cut.
  EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 1)));
  EXPECT_FALSE(Gunzip(packed, text.size() - 1));
}

TEST(Crypto, MatchesPublishedVectors) {
  EXPECT_EQ(ToHex(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  const std::string key(16, '\0'), block(8, '\0'), cipher = TripleDesEncrypt(key, block);
  EXPECT_EQ(ToHex(cipher.substr(0, 8)), "8ca64de9c1b123a7");
  EXPECT_EQ(TripleDesDecrypt(key, cipher), block);
  // One byte less leaves a length that is no multiple of the cipher's 8-byte block.
  EXPECT_THROW(TripleDesDecrypt(key, cipher.substr(1)), CryptoError);
}

}  // namespace
}  // namespace engine
