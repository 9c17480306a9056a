#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Case means ASCII case here; nothing depends on the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be the number; blanks around it and a leading plus are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The code points of UTF-8 text. A byte that does not begin a well-formed sequence is U+FFFD.
std::u32string CodePoints(std::string_view utf8);
std::string Utf8(std::u32string_view codePoints);

// Splits a macro's argument list, "a, b, c", into its names.
std::vector<std::string> SplitNames(std::string_view names);

}  // namespace engine
