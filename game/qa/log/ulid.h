#pragma once

#include <string>
#include <string_view>

namespace pondero::Ulid {

inline constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Ten symbols of the time in milliseconds, so that ids sort by it, and sixteen of chance.
// Any thread.
std::string NewId();

}  // namespace pondero::Ulid
