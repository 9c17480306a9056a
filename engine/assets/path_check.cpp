/*
 * Walks the path data once, command by command, and checks that the count of numbers after each
 * fits it. The helpers shorten the caller's view as they read, so what is left of it is the
 * position.
 */
#include "engine/assets/path_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

// The two tables run in step: 'c' is at index 8 here, and entry 8 below says that it takes 6
// numbers.
constexpr std::string_view kCommands = "zhvmltsqca";
constexpr int kNumbersTaken[] = {0, 1, 1, 2, 2, 2, 4, 4, 6, 7};

void SkipSeparators(std::string_view& data) {
  // A plus is skipped as well because from_chars takes no leading one. When nothing but separators
  // is left, min turns npos into the whole length.
  data.remove_prefix(std::min(data.find_first_not_of(" \t\r\n,+"), data.size()));
}

// Takes the numbers up to the next command.
int CountNumbers(std::string_view& data, bool isArc) {
  for (int count = 0;; ++count) {
    SkipSeparators(data);
    // The two flags of an arc are single digits, and need nothing between them.
    const bool isFlag = isArc && (count % 7 == 3 || count % 7 == 4);
    const std::string_view rest = isFlag ? data.substr(0, 1) : data;
    float number = 0;
    const char* end = std::from_chars(rest.data(), rest.data() + rest.size(), number).ptr;
    if (end == rest.data() || (isFlag && number > 1)) return count;
    data.remove_prefix(end - rest.data());
  }
}

}  // namespace

std::optional<std::string> FindPathFault(std::string_view data) {
  SkipSeparators(data);
  if (!data.starts_with('M') && !data.starts_with('m')) return "a path must start with M";
  while (!data.empty()) {
    const std::string_view start = data;
    const size_t command =
        kCommands.find(static_cast<char>(std::tolower(static_cast<unsigned char>(data[0]))));
    if (command == kCommands.npos) return fmt::format("'{}' is no path command", data[0]);
    data.remove_prefix(1);
    const int taken = kNumbersTaken[command];
    const int count = CountNumbers(data, kCommands[command] == 'a');
    // Groups may repeat: "L1 2 3 4" passes with 4 numbers, "L1 2 3" does not. Testing for zero
    // first also keeps % from dividing by zero.
    if (taken == 0 ? count != 0 : count == 0 || count % taken != 0) {
      return fmt::format("{} takes {} numbers at a time, but '{}' has {}", start[0], taken,
                         start.substr(0, start.size() - data.size()), count);
    }
  }
  return std::nullopt;
}

}  // namespace engine
