/*
 * Turns the program's arguments into launch options, flags and operands in one pass from left to
 * right, and prints errors as single lines. Input that does not fit ends in a UsageError, so a
 * caller gets a complete CommandLine or none at all. An option given twice keeps its later value.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/base/strings.h"

namespace pondero {
namespace {

uint64_t ParseSeed(const std::string& text) {
  uint64_t seed = 0;
  // "12x" stops at the x without an error, so only the check of the end refuses it. A sign, a
  // leading space or a number above 64 bits sets the error instead.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError(fmt::format("--seed needs a whole number, not '{}'", text));
  return seed;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments,
                               const std::set<std::string>& knownFlags) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const size_t equals = argument.find('=');
    // Without an equals sign the position is npos, and the name is the whole argument.
    const std::string name = argument.substr(0, equals);
    const auto takeValue = [&] {
      std::string value;
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // Moves the loop's own index, so the value is not read again as an argument. It is taken
        // even if it starts with a dash.
        value = arguments[++i];
      }
      if (value.empty()) throw UsageError(name + " needs a value");
      return value;
    };

    if (argument == "-" || !argument.starts_with('-')) {
      line.operands.push_back(argument);
    } else if (argument == "--help" || argument == "--version" || knownFlags.contains(argument)) {
      // The whole argument is compared here, not the name, so a flag written with "=value" is an
      // unknown option.
      line.flags.insert(argument);
    } else if (name == "--data-dir") {
      line.launch.dataDir = takeValue();
    } else if (name == "--backend-dir") {
      line.launch.backendDir = takeValue();
    } else if (name == "--config") {
      line.launch.configFile = takeValue();
    } else if (name == "--seed") {
      line.launch.seed = ParseSeed(takeValue());
    } else if (name == "--from-notification") {
      const std::string value = takeValue();
      const std::optional<int> id = engine::ParseInt(value);
      if (!id) throw UsageError(fmt::format("--from-notification needs a number, not '{}'", value));
      line.launch.fromNotification = id;
    } else {
      throw UsageError(fmt::format("unknown option '{}'; try --help", argument));
    }
  }
  return line;
}

void PrintError(std::string_view program, std::string_view message) {
  std::string line(message);
  std::ranges::replace(line, '\n', ' ');
  fmt::print(stderr, "{}: {}\n", program, line);
}

}  // namespace pondero
