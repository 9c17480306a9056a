#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pondero {

// The exit status of a program that was started wrongly.
constexpr int kUsageExit = 2;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options that every program running the game understands.
struct LaunchOptions {
  std::filesystem::path dataDir;     // Empty for the player's own.
  std::filesystem::path configFile;  // Empty for the defaults.
  std::filesystem::path backendDir;  // The local services' store; empty for one in dataDir.
  std::optional<uint64_t> seed;
  // The notification that the player opened the game from.
  std::optional<int> fromNotification;
};

struct CommandLine {
  LaunchOptions launch;
  std::set<std::string> flags;
  std::vector<std::string> operands;

  // Takes `--name value` and `--name=value`. Besides --help and --version, only `knownFlags` are
  // allowed. Throws UsageError.
  static CommandLine Parse(const std::vector<std::string>& arguments,
                           const std::set<std::string>& knownFlags = {});
};

// Prints "program: message" as one line on standard error.
void PrintError(std::string_view program, std::string_view message);

}  // namespace pondero
