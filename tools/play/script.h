#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pondero::play {

// Something a script asked for did not hold. Not an engine error, so the game cannot swallow it.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game logged an error or an exception that the script did not anticipate.
class LoggedFault : public Failure {
 public:
  using Failure::Failure;
};

// One command of a script.
struct Line {
  std::string file;
  int number = 0;
  std::vector<std::string> words;

  // "levels/012/solve.play:7: tap door"
  std::string Describe() const;
};

using Script = std::vector<Line>;

// Both give the commands with every `include` replaced by the file it names, which is looked for
// beside the file that names it. They throw a Failure that begins with file and line.
Script ParseScript(std::string_view text, const std::string& file);
Script LoadScript(const std::filesystem::path& path);

// A whole word as a finite number; a leading + is allowed.
std::optional<double> ParseNumber(std::string_view word);

}  // namespace pondero::play
