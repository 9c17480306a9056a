// pondero-bench: measures the engine and the game. Only a release build gives figures that mean
// anything.

#include <fmt/format.h>

#include <map>

#include "engine/base/strings.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/figure.h"

namespace {

// Also passed to fmt::print as the format itself, so a brace in this text would be read as a
// placeholder.
constexpr char kUsage[] =
    "usage: pondero-bench game [first-frame|still|restart|undrawn|drawn]... [FIRST-LAST] "
    "[--frames FILE] [--laps N]\n"
    "       pondero-bench sprites|bare|tweens|triggers COUNT FRAMES\n"
    "       pondero-bench tournament PLAYERS REQUESTS\n"
    "       pondero-bench video FILE\n";

// `pondero-bench game drawn 20-35 --frames FILE`: passes by name, a run of places, and a file.
int Game(std::span<char*> arguments) {
  // Anything that is not an option with its value is tried as a place or a run of places, and
  // failing that taken as the name of a pass, which bench::Game checks.
  bench::GameOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--frames" && i + 1 < arguments.size()) {
      options.framesFile = arguments[++i];
      continue;
    }
    if (argument == "--laps" && i + 1 < arguments.size()) {
      // Text that is no number becomes 0, which bench::Game refuses with a message.
      options.laps = engine::ParseInt(arguments[++i]).value_or(0);
      continue;
    }
    // "20-35" splits into 20 and 35, and "12" has no dash and stands for both ends. "first-frame"
    // has a dash too, but "first" is no number, so it goes on as a pass.
    const size_t dash = argument.find('-');
    const auto first = engine::ParseInt(argument.substr(0, dash));
    if (!first) {
      // The view points into argv, which lasts as long as the program.
      options.passes.push_back(argument);
      continue;
    }
    const auto last =
        dash == std::string_view::npos ? first : engine::ParseInt(argument.substr(dash + 1));
    if (!last) {
      fmt::print(stderr, kUsage);
      return 2;
    }
    options.places = bench::Places{*first, *last};
  }
  return bench::Game(options) ? 0 : 1;
}

}  // namespace

// The commands with arguments of their own come first; a wrong number of them falls through to the
// usage text. Exit status 2 means wrong usage, 1 a failed run.
int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "game") return Game({argv + 2, argv + argc});
  if (argc == 3 && std::string_view(argv[1]) == "video") return bench::Video(argv[2]) ? 0 : 1;
  if (argc == 4 && std::string_view(argv[1]) == "tournament") {
    return bench::Tournament(engine::ParseInt(argv[2]).value_or(20'000),
                             engine::ParseInt(argv[3]).value_or(100))
               ? 0
               : 1;
  }

  const std::map<std::string_view, double (*)(bench::Load)> benchmarks{
      {"sprites", bench::Sprites},
      {"bare", bench::Bare},
      {"tweens", bench::Tweens},
      {"triggers", bench::Triggers}};
  const auto number = [&](int index) { return engine::ParseInt(argv[index]).value_or(0); };
  // The count is tested first, as the other tests read argv[1] to argv[3]. A number that does not
  // parse counts as 0 and is refused with the rest below 1.
  if (argc != 4 || !benchmarks.contains(argv[1]) || number(2) <= 0 || number(3) <= 0) {
    fmt::print(stderr, kUsage);
    return 2;
  }
  try {
    const bench::Load load{.count = number(2), .frames = number(3)};
    const double seconds = benchmarks.at(argv[1])(load);
    // Half a second over 1000 frames prints as 0.500 ms a frame.
    fmt::print("{} {}: {} frames in {} s of CPU time, {} ms a frame\n", argv[1], load.count,
               load.frames, bench::Figure(seconds), bench::Figure(seconds * 1000 / load.frames));
  } catch (const std::exception& error) {
    fmt::print(stderr, "pondero-bench: {}\n", error.what());
    return 1;
  }
}
