#include "platform/local/consent_strings.h"

#include <fmt/format.h>

#include "engine/base/date_time.h"

namespace platform {
namespace {

// Fields of any width, as base64url without padding.
class BitWriter {
 public:
  BitWriter& Put(int width, int64_t value) { return PutBits(fmt::format("{:0{}b}", value, width)); }
  BitWriter& PutBits(std::string_view bits) {
    _bits += bits;
    return *this;
  }
  BitWriter& PutLetters(std::string_view letters) {
    for (const char letter : letters) Put(6, letter - 'A');
    return *this;
  }

  std::string Text() const {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (size_t i = 0; i < _bits.size(); i += 6) {
      text += kAlphabet[std::stoul(fmt::format("{:0<6}", _bits.substr(i, 6)), nullptr, 2)];
    }
    return text;
  }

 private:
  std::string _bits;
};

}  // namespace

std::string EncodeTcString(std::string_view purposes, int vendorId) {
  const int64_t deciseconds = engine::DateTime::UtcNow().Date().UnixSeconds() * 10;
  BitWriter core;
  core.Put(6, 2).Put(36, deciseconds).Put(36, deciseconds);  // version, created, last updated
  core.Put(12, 0).Put(12, 1).Put(6, 1).PutLetters("EN");     // the SDK, its screen and language
  core.Put(12, 1).Put(6, 4);                                 // vendor list and policy versions
  core.Put(1, 1).Put(1, 0).Put(12, 0);                       // for this app; no special features
  core.PutBits(fmt::format("{:0<24}", purposes)).Put(24, 0);
  core.Put(1, 0).PutLetters("AA");  // the publisher's country
  core.Put(16, vendorId);
  if (vendorId > 0) {
    core.Put(1, 1).Put(12, 1).Put(1, 0).Put(16, vendorId);  // as a list of one
  } else {
    core.Put(1, 0);
  }
  core.Put(16, 0).Put(1, 0).Put(12, 0);  // no legitimate interests, no restrictions
  return core.Text();
}

std::string EncodeGppString(bool optedOut) {
  BitWriter header;
  header.Put(6, 3).Put(6, 1).Put(12, 1);  // type, version, one entry
  header.Put(1, 0).PutBits("01011");      // a single id: 7 as a Fibonacci code

  BitWriter section;
  section.Put(6, 1);
  for (int notice = 0; notice < 6; ++notice) section.Put(2, 1);
  // Sale, sharing and targeted advertising; the rest does not apply.
  for (int answer = 0; answer < 3; ++answer) section.Put(2, optedOut ? 1 : 2);
  section.Put(36, 0);
  return header.Text() + "~" + section.Text();
}

}  // namespace platform
