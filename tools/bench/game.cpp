// The game as a whole: each figure comes from a pass of the scripted player, in a process of its
// own.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "app/app.h"
#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/runtime/window.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/level/progress/main_level_supplier.h"
#include "tools/bench/benchmarks.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"

namespace bench {
namespace {

using namespace pondero;
using play::Player;

constexpr int kPlaces = MainLevelOrderJsonParser::LOCAL_ORDER_BAND;

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
double Wall() { return Milliseconds(CLOCK_MONOTONIC); }
// The software renderer fills pixels on threads of its own, so this leaves that out.
double MainThread() { return Milliseconds(CLOCK_THREAD_CPUTIME_ID); }

double MemoryMiB(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

void Print(std::string_view what, std::vector<double> milliseconds) {
  std::ranges::sort(milliseconds);
  const auto at = [&](size_t percent) {
    return milliseconds.at((milliseconds.size() - 1) * percent / 100);
  };
  fmt::print("{:<34} median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms\n", what, at(50),
             at(99), at(100));
}

// One line or more for each place of the series, given its level's id number.
std::string ForEachLevel(const std::function<std::string(int)>& lines) {
  const MainLevelSupplier levels;
  std::string script;
  for (int place = 1; place <= kPlaces; ++place)
    script += lines(levels.ToLevelIDNo(levels.GetDefaultLevelID(place)));
  return script;
}

std::string Campaign() {
  return ForEachLevel([](int id) {
    return fmt::format("reach {}\ninclude \"{}/{:03}/solve.play\"\n", id,
                       AssetPath("levels").string(), id);
  });
}

play::Progress Run(const std::string& script, const std::filesystem::path& folder) {
  return {.script = play::ParseScript(script, "bench"), .launch = {.dataDir = folder, .seed = 1}};
}

void FirstFrame(const std::filesystem::path& folder) {
  const double start = Wall();
  App app({.dataDir = folder});
  app.OpenWindow();
  app.Start();
  app.StepDriven();
  fmt::print("{:<34} {:.0f} ms\n", "first frame", Wall() - start);
}

void DrawnCampaign(const std::filesystem::path& folder) {
  Player player(Run(Campaign(), folder));
  Window::Open("Pondero", {540, 960}, false);
  std::vector<double> frames, playedFrames, loads;
  double began = 0, memoryAtTen = 0, memoryAtEnd = 0;
  bool wasPlaying = false, loaded = false;
  player.On(LevelManager::OnLevelStarted, [&](int place) {
    loaded = true;
    (place <= 10 ? memoryAtTen : memoryAtEnd) = MemoryMiB("VmRSS:");
  });
  player.On(player.onFrameBegin, [&] {
    const auto stage = play::RunningStage();
    wasPlaying = stage && stage->IsPlaying();
    began = MainThread();
  });
  player.On(player.onFrameEnd, [&] {
    Window::Draw();
    frames.push_back(MainThread() - began);
    if (wasPlaying) playedFrames.push_back(frames.back());
    if (std::exchange(loaded, false)) loads.push_back(frames.back());
  });
  player.Play();
  Print("frame, over the campaign", frames);
  Print("frame, while a stage is played", playedFrames);
  Print("level load and its first frame", loads);
  fmt::print("{:<34} peak {:.0f} MiB; {:.0f} MiB at place 10, {:.0f} MiB at place {}\n", "memory",
             MemoryMiB("VmHWM:"), memoryAtTen, memoryAtEnd, kPlaces);
}

void UndrawnCampaign(const std::filesystem::path& folder) {
  Player player(Run(Campaign(), folder));
  const double start = Wall();
  player.Play();
  fmt::print("{:<34} {:.0f} game seconds a second\n", "without drawing",
             Time::Unscaled() * 1e3 / (Wall() - start));
}

void Restarts(const std::filesystem::path& folder) {
  Player player(
      Run(ForEachLevel([](int id) { return fmt::format("level {}\nwait 0.1\n", id); }), folder));
  std::vector<double> restarts;
  int lastPlace = 0;
  player.On(player.onFrameEnd, [&] {
    const auto stage = play::RunningStage();
    if (!stage || !stage->IsPlaying() || lastPlace == LevelManager::CurrentLevelNo()) return;
    lastPlace = LevelManager::CurrentLevelNo();
    const double start = Wall();
    FindComponent<LevelController>()->RestartCurrentStageAsync();
    restarts.push_back(Wall() - start);
  });
  player.Play();
  Print("stage restart", restarts);
}

void StillScreen(const std::filesystem::path& folder) {
  constexpr int kFrames = 300;
  play::Progress run = Run("level 1\nwait 8", folder);
  run.window = true;
  Player player(run);
  std::vector<std::pair<double, double>> clocks;
  player.On(player.onFrameEnd,
            [&] { clocks.emplace_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID), Wall()); });
  player.Play();
  const auto from = *(clocks.end() - kFrames), to = clocks.back();
  fmt::print("{:<34} {:.1f}% of a core\n", "still screen",
             100 * (to.first - from.first) / (to.second - from.second));
}

bool InOwnProcess(void (*pass)(const std::filesystem::path&)) {
  const std::filesystem::path folder = play::MakeTemporaryFolder();
  const ScopeExit cleanUp([&] { std::filesystem::remove_all(folder); });
  const pid_t child = fork();
  if (child == 0) {
    Log::SetConsoleThreshold(LogLevel::Exception);
    int status = 0;
    try {
      pass(folder);
    } catch (const std::exception& error) {
      fmt::print(stderr, "pondero-bench: {}\n", error.what());
      status = 1;
    }
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 1;
  return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

bool Game() {
  return std::ranges::all_of(
      std::array{FirstFrame, StillScreen, Restarts, UndrawnCampaign, DrawnCampaign}, InOwnProcess);
}

}  // namespace bench
