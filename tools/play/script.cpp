/*
 * Turns script text into a flat list of commands, each keeping the file and row it came from for
 * error messages. Append and Include call each other: Append splits rows into words and stores
 * them, and Include hands the text of a named file back to Append, so its commands land in the
 * list where the include stood. Unreadable files and malformed rows throw, while ParseNumber
 * returns nothing for a bad word.
 */
#include "tools/play/script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/base/files.h"

namespace pondero::play {
namespace {

constexpr int kMaxIncludeDepth = 16;
// std::getline cuts rows at the newline only, so a carriage return before it has to count as a
// blank or it would stick to the last word.
constexpr std::string_view kBlanks = " \t\r";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

// Quotes count only at the start of a word, so JSON without blanks needs none.
std::vector<std::string> SplitWords(std::string_view text, const Line& line) {
  std::vector<std::string> words;
  // A # opens a comment only where a word could begin: door#2 stays one word, while door #2 gives
  // just door.
  for (size_t at = 0; at < text.size() && text[at] != '#';) {
    if (IsBlank(text[at])) {
      ++at;
    } else if (text[at] == '"' || text[at] == '\'') {
      const size_t end = text.find(text[at], at + 1);
      if (end == std::string_view::npos)
        throw Failure(fmt::format("{}:{}: the quote is never closed", line.file, line.number));
      words.emplace_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
      words.emplace_back(text.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

void Append(Script& script, std::string_view text, const std::string& file, int depth);

void Include(Script& script, const Line& line, int depth) {
  const auto fail = [&](std::string_view why) {
    return Failure(fmt::format("{}\n  {}", line.Describe(), why));
  };
  if (line.words.size() != 2) throw fail("usage: include FILE");
  // The top file has depth 0, so a chain of 16 includes below it loads and a further one throws,
  // which is what stops a file that includes itself.
  if (depth == kMaxIncludeDepth) throw fail("the files include each other without end");
  const auto path =
      (std::filesystem::path(line.file).parent_path() / line.words[1]).lexically_normal();
  const auto text = engine::TryReadFile(path);
  if (!text) throw fail("cannot read " + path.string());
  Append(script, *text, path, depth + 1);
}

void Append(Script& script, std::string_view text, const std::string& file, int depth) {
  std::istringstream rows{std::string(text)};
  Line line{file};
  for (std::string row; std::getline(rows, row);) {
    ++line.number;
    line.words = SplitWords(row, line);
    if (line.words.empty()) continue;
    if (line.words[0] == "include") {
      Include(script, line, depth);
    } else {
      script.push_back(line);
    }
  }
}

}  // namespace

std::string Line::Describe() const {
  std::string text = fmt::format("{}:{}:", file, number);
  for (const std::string& word : words) {
    const bool plain = !word.empty() && word.find_first_of(kBlanks) == std::string::npos;
    text += plain ? " " + word : " \"" + word + "\"";
  }
  return text;
}

Script ParseScript(std::string_view text, const std::string& file) {
  Script script;
  Append(script, text, file, 0);
  return script;
}

Script LoadScript(const std::filesystem::path& path) {
  const auto text = engine::TryReadFile(path);
  if (!text) throw Failure("cannot read " + path.string());
  return ParseScript(*text, path);
}

std::optional<double> ParseNumber(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so 0.3s fails on where it ended. It
  // also reads inf and nan, which the last test refuses.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return {};
  return value;
}

}  // namespace pondero::play
