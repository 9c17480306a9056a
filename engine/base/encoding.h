#pragma once

#include <optional>
#include <string>
#include <string_view>

// Ways of writing bytes. Each decoder gives nothing for malformed input.
namespace engine {

std::string ToHex(std::string_view bytes);  // Lower case.

std::string ToBase64(std::string_view bytes);
std::string ToBase64Url(std::string_view bytes);               // "-" and "_", no padding.
std::optional<std::string> FromBase64(std::string_view text);  // White space is skipped.
std::optional<std::string> FromBase64Url(std::string_view text);

// Escapes all but letters, digits and "-._~", with upper-case hex.
std::string PercentEncode(std::string_view bytes);
std::optional<std::string> PercentDecode(std::string_view text);

std::string Gzip(std::string_view bytes);
// Also gives nothing once the result would pass maxSize.
std::optional<std::string> Gunzip(std::string_view packed, size_t maxSize = 256 << 20);

}  // namespace engine
