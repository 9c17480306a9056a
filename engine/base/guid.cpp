/*
 * Makes, reads and writes 128-bit identifiers held as two 64-bit halves. Both makers stamp the
 * same version bits on random ones, and Parse reads back what ToString and ToHex write.
 */
#include "engine/base/guid.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>

#include "engine/base/crypto.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

constexpr size_t kHyphens[] = {8, 13, 18, 23};

// The whole text must be hex: "12g4" stops at the g and fails.
bool ParseHalf(std::string_view digits, uint64_t& half) {
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), half, 16);
  return error == std::errc() && end == digits.end();
}

}  // namespace

Guid Guid::New() {
  // The fixed bits say "version 4, random".
  return {(Random::Bits() & ~uint64_t{0xF000}) | 0x4000, Random::Bits() >> 2 | uint64_t{1} << 63};
}

Guid Guid::NewUnguessable() {
  const std::string bytes = RandomBytes(16);
  uint64_t high = 0, low = 0;
  std::memcpy(&high, bytes.data(), 8);
  std::memcpy(&low, bytes.data() + 8, 8);
  return {(high & ~uint64_t{0xF000}) | 0x4000, low >> 2 | uint64_t{1} << 63};
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  text = Trim(text);
  const bool wrapped = (text.starts_with('{') && text.ends_with('}')) ||
                       (text.starts_with('(') && text.ends_with(')'));
  if (wrapped) text = text.substr(1, text.size() - 2);
  std::string digits(text);
  if (text.size() == 36) {
    for (const size_t at : kHyphens) {
      if (text[at] != '-') return {};
    }
    std::erase(digits, '-');
  }
  const std::string_view view = digits;
  Guid guid;
  if (view.size() != 32 || !ParseHalf(view.substr(0, 16), guid.high) ||
      !ParseHalf(view.substr(16), guid.low)) {
    return {};
  }
  return guid;
}

std::string Guid::ToString() const {
  std::string text = ToHex();
  // Left to right, as each position counts the hyphens already put in.
  for (const size_t at : kHyphens) text.insert(at, 1, '-');
  return text;
}

std::string Guid::ToHex() const { return fmt::format("{:016x}{:016x}", high, low); }

}  // namespace engine
