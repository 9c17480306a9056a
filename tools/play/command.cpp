/*
 * Turns script lines into calls by matching their words against the usages that CommandTable
 * constants put in one shared map. Bind takes the usages that begin with the line's first word,
 * and Match walks each beside the line, collecting the words that Arguments later hands out by
 * index. RunLines binds and runs line by line, so a line that fits no usage throws only after
 * those before it have run.
 */
#include "tools/play/command.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero::play {
namespace {

// Below the top of a 32-bit int, 2147483647, so a number that Fits let through can be cast by
// Integer.
constexpr double kLargestNumber = 2e9;

// Made on first use, since tables in other files register during static initialization, whose
// order across files is not fixed. The keys are views, so the text of a usage must outlive the
// map.
std::map<std::string_view, Command>& Commands() {
  static std::map<std::string_view, Command> commands;
  return commands;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream{std::string(text)};
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

bool IsPlaceholder(std::string_view token) {
  return std::ranges::any_of(token, [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool Fits(std::string_view token, const std::string& word) {
  if (!IsPlaceholder(token)) return std::ranges::count(SplitAt(token, '|'), word) > 0;
  const bool whole =
      token == "N" || token == "ID" || token == "STAGE" || token == "W" || token == "H";
  if (!whole && token != "S" && token != "FACTOR" && token != "X") return true;
  const auto number = ParseNumber(word);
  if (!number || std::abs(*number) > kLargestNumber) return false;
  return !whole || *number == std::trunc(*number);
}

// Fixed words are checked but not kept, so indexes count only the parts that vary: "expect state
// hero walk" against "expect state T STATE" gives {hero, walk}.
std::optional<Arguments> Match(std::string_view usage, const std::vector<std::string>& words) {
  std::vector<std::string> values;
  auto word = words.begin();
  for (std::string token : SplitAt(usage, ' ')) {
    const bool optional = token.starts_with('[');
    if (optional) token = token.substr(1, token.size() - 2);
    if (word == words.end()) {
      if (!optional) return {};
    } else if (token.ends_with("...")) {
      // These words skip Fits, so Number may still meet one that is no number.
      values.insert(values.end(), word, words.end());
      word = words.end();
    } else {
      if (!Fits(token, *word)) return {};
      if (IsPlaceholder(token) || token.find('|') != std::string::npos) values.push_back(*word);
      ++word;
    }
  }
  if (word != words.end()) return {};
  return Arguments(std::move(values));
}

}  // namespace

// A usage lets only numbers through where it asks for one, so this fails only for a command that
// reads a number from a part that takes words.
double Arguments::Number(size_t index, double fallback) const {
  if (index >= Count()) return fallback;
  const std::optional<double> number = ParseNumber(_values[index]);
  if (!number) throw Failure(fmt::format("'{}' is not a number", _values[index]));
  return *number;
}

int Arguments::Integer(size_t index, int fallback) const {
  return static_cast<int>(Number(index, fallback));
}

CommandTable::CommandTable(std::initializer_list<Command> commands) {
  // A usage registered twice keeps its first command, as emplace does not overwrite.
  for (const Command& command : commands) Commands().emplace(command.usage, command);
}

Call Bind(const Line& line) {
  std::string usages;
  for (const auto& [usage, command] : Commands()) {
    if (usage.substr(0, usage.find(' ')) != line.words[0]) continue;
    // Usages are tried in sorted order and the first that fits wins.
    if (auto arguments = Match(usage, line.words)) return {command, std::move(*arguments)};
    usages += fmt::format("\n  usage: {}", usage);
  }
  if (usages.empty()) usages = "\n  there is no such command; pondero-play --help lists them";
  throw Failure(line.Describe() + usages);
}

void RunLines(Player& player, const std::vector<std::string>& lines) {
  for (const Line& line : ParseScript(Join(lines, "\n"), "lines")) {
    const Call call = Bind(line);
    call.command.run(player, call.arguments);
  }
}

std::string ListCommands() {
  std::string list;
  for (const auto& [usage, command] : Commands()) list += fmt::format("  {}\n", usage);
  return list;
}

}  // namespace pondero::play
