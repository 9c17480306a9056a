#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit identifier. All zeros is the empty one.
struct Guid {
  uint64_t high = 0, low = 0;

  // From the one seedable source, so that a seed repeats it.
  static Guid New();
  // From the system's generator, for an identity that nobody may guess.
  static Guid NewUnguessable();
  // 32 hex digits, plain or hyphenated, optionally in braces or brackets.
  static std::optional<Guid> Parse(std::string_view text);

  bool IsEmpty() const { return high == 0 && low == 0; }
  // "0f8fad5b-d9cb-469f-a165-70867728950e"
  std::string ToString() const;
  // The same without hyphens.
  std::string ToHex() const;
  friend auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace engine
