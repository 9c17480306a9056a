// pondero-bench: measures the engine and the game. Only a release build gives figures that mean
// anything.

#include <fmt/format.h>

#include <map>

#include "engine/base/strings.h"
#include "tools/bench/benchmarks.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "game") return bench::Game() ? 0 : 1;

  const std::map<std::string_view, double (*)(bench::Load)> benchmarks{
      {"sprites", bench::Sprites},
      {"bare", bench::Bare},
      {"tweens", bench::Tweens},
      {"triggers", bench::Triggers}};
  const auto number = [&](int index) { return engine::ParseInt(argv[index]).value_or(0); };
  if (argc != 4 || !benchmarks.contains(argv[1]) || number(2) <= 0 || number(3) <= 0) {
    fmt::print(stderr,
               "usage: pondero-bench game\n       pondero-bench sprites|bare|tweens|triggers COUNT "
               "FRAMES\n");
    return 2;
  }
  try {
    const bench::Load load{.count = number(2), .frames = number(3)};
    const double seconds = benchmarks.at(argv[1])(load);
    fmt::print("{} {}: {} frames in {:.3f} s of CPU time, {:.3f} ms a frame\n", argv[1], load.count,
               load.frames, seconds, seconds * 1000 / load.frames);
  } catch (const std::exception& error) {
    fmt::print(stderr, "pondero-bench: {}\n", error.what());
    return 1;
  }
}
