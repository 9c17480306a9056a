// The game as a whole: each figure comes from a pass of the scripted player, in a process of its
// own.
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <type_traits>

#include "app/app.h"
#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/runtime/window.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_manager.h"
#include "game/desktop/help/pc_first_use.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/level/progress/main_level_supplier.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/figure.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"

namespace bench {
namespace {

using namespace pondero;
using play::Player;

// The places that the series plays with what is installed: up to its first gap, as a player meets
// it. A level is installed here with its script.
int SeriesPlaces() {
  const MainLevelSupplier levels;
  int place = 0;
  while (place < levels.TotalSceneCount()) {
    const int id = MainLevelSupplier::ToLevelIDNo(levels.GetDefaultLevelID(place + 1));
    if (id < 1 || !std::filesystem::is_regular_file(AssetPath("levels") / fmt::format("{:03}", id) /
                                                    "solve.play"))
      break;
    ++place;
  }
  return place;
}

// The places of the series that the campaign passes play.
Places places;
int laps = 1;
std::string framesFile;

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
double Wall() { return Milliseconds(CLOCK_MONOTONIC); }
// The software renderer fills pixels on threads of its own, so this leaves that out, as it does
// the waits of a process among many on a busy machine.
double MainThread() { return Milliseconds(CLOCK_THREAD_CPUTIME_ID); }

// What the allocator has handed out and not had back, mapped blocks included.
double HeapMiB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

double MemoryMiB(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

// Resident memory, and the part of it that is pages of files: the code and data of the program
// and its libraries, and the fonts and caches that they map. Those come in as code first runs and
// are clean, the system's to drop and read again, so they are not memory that the game keeps.
struct Resident {
  double all, files;
};
Resident ResidentMiB() { return {MemoryMiB("VmRSS:"), MemoryMiB("RssFile:")}; }
std::string Format(Resident resident) {
  return fmt::format("{} MiB ({} of it files' pages)", Figure(resident.all),
                     Figure(resident.files));
}

// The most memory resident since the last call, which starts the count again.
double PeakMiBSinceLast() {
  const double peak = MemoryMiB("VmHWM:");
  std::ofstream("/proc/self/clear_refs") << "5";
  return peak;
}

void Print(std::string_view what, std::vector<double> milliseconds) {
  std::ranges::sort(milliseconds);
  const auto at = [&](size_t percent) {
    return milliseconds.at((milliseconds.size() - 1) * percent / 100);
  };
  fmt::print("{:<34} median {} ms, 99th percentile {} ms, worst {} ms\n", what, Figure(at(50)),
             Figure(at(99)), Figure(at(100)));
}

// One line or more for each place of the series, given the place and its level's id number.
std::string ForEachLevel(const std::function<std::string(int place, int id)>& lines) {
  const MainLevelSupplier levels;
  std::string script;
  for (int place = places.first; place <= places.last; ++place)
    script += lines(place, levels.ToLevelIDNo(levels.GetDefaultLevelID(place)));
  return script;
}

// Each level is reached as a player gets there, but the first of a later run of places, and every
// level of a later lap, which its script's `level` starts as one who has reached it. A level's
// script does not close the mouse tutorial that a newcomer is shown again in a stage that needs the
// mouse, so it is taken as read.
std::string Campaign() {
  std::string script;
  for (int lap = 1; lap <= laps; ++lap) {
    script += ForEachLevel([lap](int place, int id) {
      const std::string reach =
          fmt::format("reach {}\nsetting {} 1\n", id, PcFirstUse::MouseNeeded);
      return fmt::format("{}include \"{}/{:03}/solve.play\"\n",
                         lap == 1 && (place == 1 || place != places.first) ? reach : "",
                         AssetPath("levels").string(), id);
    });
  }
  return script;
}

play::Progress Run(const std::string& script, const std::filesystem::path& folder) {
  return {.script = play::ParseScript(script, "bench"), .launch = {.dataDir = folder, .seed = 1}};
}

// The window opens on the main thread and the speakers on another, side by side.
void FirstFrame(const std::filesystem::path& folder) {
  const double start = Wall(), startOfWork = MainThread();
  App app({.dataDir = folder});
  app.OpenWindow();
  const double opened = Wall();
  app.Start();
  const double started = Wall();
  app.StepDriven();
  const double ended = Wall();
  fmt::print(
      "{:<34} {} ms: opening the window {}, the game's start {}, the first frame's own {}; {} ms "
      "of the main thread's CPU time\n",
      "first frame", Figure(ended - start), Figure(opened - start), Figure(started - opened),
      Figure(ended - started), Figure(MainThread() - startOfWork));
}

// Where a frame was, and what its parts took.
struct Frame {
  double milliseconds, drawing, driver;
  int place, stageNo;
  bool loaded;
  Window::DrawTimes parts;
  std::string_view shown;       // The screens showing.
  double wallBegan, wallEnded;  // On the monotonic clock, as a profile taken beside it records.

  // The game's logic and the building and handing over of its drawing, but not what the driver
  // then does with it.
  double Own() const { return milliseconds - driver; }
};

// The frames of a pass wait in a file of their own, not in the memory that the pass measures: the
// tens of thousands of a run, a hundred bytes each, grew the process by megabytes that were the
// bench's and not the game's, and by more in steps as their list doubled.
class FrameFile {
 public:
  static_assert(std::is_trivially_copyable_v<Frame>);

  FrameFile() : _file(std::tmpfile()) {
    if (_file == nullptr) throw std::runtime_error("no temporary file for the frames");
  }
  ~FrameFile() { std::fclose(_file); }
  FrameFile(const FrameFile&) = delete;
  FrameFile& operator=(const FrameFile&) = delete;

  void Add(std::span<const Frame> frames) {
    if (std::fwrite(frames.data(), sizeof(Frame), frames.size(), _file) != frames.size())
      throw std::runtime_error("the frames could not be written");
    _count += frames.size();
  }
  std::vector<Frame> ReadAll() {
    std::vector<Frame> frames(_count);
    if (std::fflush(_file) != 0 || std::fseek(_file, 0, SEEK_SET) != 0 ||
        std::fread(frames.data(), sizeof(Frame), _count, _file) != _count)
      throw std::runtime_error("the frames could not be read back");
    return frames;
  }

 private:
  std::FILE* _file;
  size_t _count = 0;
};

void PrintSlowest(std::vector<Frame> frames) {
  constexpr size_t kCount = 8;
  const auto slowest = frames.begin() + static_cast<ptrdiff_t>(std::min(kCount, frames.size()));
  std::ranges::partial_sort(frames, slowest, std::greater(), &Frame::milliseconds);
  std::string list;
  for (auto frame = frames.begin(); frame != slowest; ++frame) {
    list += fmt::format("{}{} ms ({} drawing, {} of it in the driver) at place {}{}",
                        list.empty() ? "" : "; ", Figure(frame->milliseconds),
                        Figure(frame->drawing), Figure(frame->driver), frame->place,
                        frame->loaded         ? " as it loads"
                        : frame->stageNo != 0 ? fmt::format(" in stage {}", frame->stageNo)
                                              : "");
  }
  fmt::print("{:<34} {}\n", "slowest frames", list);
}

// The names of the screens and popups showing, the top one last, kept for the run.
std::string_view Screens() {
  static std::set<std::string, std::less<>> names;
  std::string name;
  for (const Ref<UIBase>& screen : UIManager::NavigationStack())
    name += (name.empty() ? "" : "+") + screen->Name();
  return *names.insert(name.empty() ? "-" : name).first;
}

void DrawnCampaign(const std::filesystem::path& folder) {
  Player player(Run(Campaign(), folder));
  Window::Open("Pondero", {540, 960}, false);
  FrameFile frameFile;
  // The frames since the last written, kept while a load is under way, as its end marks them.
  std::vector<Frame> recent;
  std::vector<double> loads;
  double began = 0, peak = 0;
  // As place 10 starts, or the first place of a run that starts after it, and as the last does.
  Resident memoryAtTen{}, memoryAtEnd{};
  int tenth = 0;
  std::string byPlace;
  int place = 0, stageNo = 0;
  double wallBegan = 0;
  // A load runs from the frame in which the level's scene appears to the one in which it starts.
  Ref<Object> levelScene;
  bool loading = false, started = false;
  player.On(LevelManager::OnLevelStarted, [&](int levelNo) {
    started = true;
    place = levelNo;
    memoryAtEnd = ResidentMiB();
    if (place <= 10 || tenth == 0) {
      memoryAtTen = memoryAtEnd;
      tenth = place;
    }
    // The place before ends with its peak.
    const double peakOfLast = PeakMiBSinceLast();
    peak = std::max(peak, peakOfLast);
    if (!byPlace.empty()) byPlace += fmt::format(" peak {}, ", Figure(peakOfLast));
    byPlace += fmt::format("{} {}/{}/{}/{}", place, Figure(memoryAtEnd.all),
                           Figure(memoryAtEnd.files), Figure(HeapMiB()),
                           Figure(static_cast<double>(Window::TextureBytes()) / (1 << 20)));
  });
  player.On(player.onFrameBegin, [&] {
    const auto stage = play::RunningStage();
    stageNo = stage && stage->IsPlaying() ? stage->StageNo() : 0;
    began = MainThread();
    wallBegan = Wall();
  });
  player.On(player.onFrameEnd, [&] {
    const double drawing = MainThread();
    Window::Draw();
    const double ended = MainThread();
    const Window::DrawTimes parts = Window::LastDrawTimes();
    recent.push_back({ended - began, ended - drawing, parts.driver, place, stageNo, false, parts,
                      Screens(), wallBegan, Wall()});
    if (const Ref<Object> scene = FindScene("Level"); scene && scene != levelScene) {
      levelScene = scene;
      frameFile.Add(std::span(recent).first(recent.size() - 1));
      recent.erase(recent.begin(), recent.end() - 1);
      loading = true;
    }
    if (std::exchange(started, false) && std::exchange(loading, false)) {
      double load = 0;
      for (Frame& frame : recent) {
        frame.place = place;
        frame.stageNo = 0;
        frame.loaded = true;
        load += frame.milliseconds;
      }
      loads.push_back(load);
    }
    if (loading) return;
    frameFile.Add(recent);
    recent.clear();
  });
  player.Play();
  // Taken before the frames are read back, which is the bench's doing.
  const double peakOfLast = PeakMiBSinceLast();
  frameFile.Add(recent);
  const std::vector<Frame> frames = frameFile.ReadAll();
  std::vector<double> own, played, whole;
  for (const Frame& frame : frames) {
    own.push_back(frame.Own());
    if (frame.stageNo != 0) played.push_back(frame.Own());
    whole.push_back(frame.milliseconds);
  }
  Print("frame, over the campaign", own);
  Print("frame, while a stage is played", played);
  Print("frame, with the driver's drawing", whole);
  Print("level load", loads);
  PrintSlowest(frames);
  if (!framesFile.empty()) {
    std::ofstream file(framesFile, std::ios::app);
    for (const Frame& frame : frames) {
      file << fmt::format("{:.3f} {:.3f} {:.3f} {} {} {} {:.3f} {:.3f} {} {:.3f} {:.3f}\n",
                          frame.milliseconds, frame.drawing, frame.driver, frame.place,
                          frame.stageNo, frame.loaded ? 1 : 0, frame.parts.building,
                          frame.parts.textures, frame.shown, frame.wallBegan, frame.wallEnded);
    }
  }
  fmt::print("{:<34} peak {} MiB; {} at place {}, {} at place {}\n", "memory",
             Figure(std::max(peak, peakOfLast)), Format(memoryAtTen), tenth, Format(memoryAtEnd),
             places.last);
  fmt::print("{:<34} {} peak {}\n",
             "MiB as each place starts: resident, files' pages of it, heap, textures; peak",
             byPlace, Figure(peakOfLast));
}

void UndrawnCampaign(const std::filesystem::path& folder) {
  Player player(Run(Campaign(), folder));
  std::string heapByPlace;
  player.On(LevelManager::OnLevelStarted, [&](int levelNo) {
    heapByPlace +=
        fmt::format("{}{} {}", heapByPlace.empty() ? "" : ", ", levelNo, Figure(HeapMiB()));
  });
  const double start = Wall();
  player.Play();
  fmt::print("{:<34} {} game seconds a second\n", "without drawing",
             Figure(Time::Unscaled() * 1e3 / (Wall() - start)));
  fmt::print("{:<34} {}\n", "MiB of heap as each place starts", heapByPlace);
}

// What the kernel did for the main thread: page faults, and times it was made to give way.
std::pair<long, long> KernelCounts() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return {usage.ru_minflt + usage.ru_majflt, usage.ru_nivcsw};
}

// A restart is timed with the frame after it, in which the new stage's components start.
void Restarts(const std::filesystem::path& folder) {
  Player player(Run(
      ForEachLevel([](int, int id) { return fmt::format("level {}\nwait 0.1\n", id); }), folder));
  struct Restart {
    double milliseconds;
    int place;
    std::pair<long, long> kernel;
  };
  std::vector<Restart> restarts;
  std::optional<Restart> underWay;
  double began = 0;
  std::pair<long, long> kernelAtStart;
  int lastPlace = 0;
  player.On(player.onFrameBegin, [&] { began = MainThread(); });
  player.On(player.onFrameEnd, [&] {
    if (underWay) {
      underWay->milliseconds += MainThread() - began;
      const auto [faults, switches] = KernelCounts();
      underWay->kernel = {faults - kernelAtStart.first, switches - kernelAtStart.second};
      restarts.push_back(*std::exchange(underWay, std::nullopt));
    }
    const auto stage = play::RunningStage();
    if (!stage || !stage->IsPlaying() || lastPlace == LevelManager::CurrentLevelNo()) return;
    lastPlace = LevelManager::CurrentLevelNo();
    kernelAtStart = KernelCounts();
    const double start = MainThread();
    FindComponent<LevelController>()->RestartCurrentStageAsync();
    underWay = Restart{MainThread() - start, lastPlace, {}};
  });
  player.Play();
  std::vector<double> times;
  for (const Restart& restart : restarts) times.push_back(restart.milliseconds);
  Print("stage restart", times);
  const Restart slowest = *std::ranges::max_element(restarts, {}, &Restart::milliseconds);
  fmt::print("{:<34} at place {}, with {} page faults and {} forced switches\n", "slowest restart",
             slowest.place, slowest.kernel.first, slowest.kernel.second);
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
  fmt::print("{:<34} {}% of a core\n", "still screen",
             Figure(100 * (to.first - from.first) / (to.second - from.second)));
}

bool InOwnProcess(void (*pass)(const std::filesystem::path&)) {
  const std::filesystem::path folder = play::MakeTemporaryFolder();
  const ScopeExit cleanUp([&] { std::filesystem::remove_all(folder); });
  const pid_t child = fork();
  if (child == 0) {
    // The game takes SIGTERM for a request to quit, which a scripted run does not heed: end the
    // pass with the bench instead of leaving it running on its own.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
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

const std::map<std::string_view, void (*)(const std::filesystem::path&)> kPasses{
    {"first-frame", FirstFrame},
    {"still", StillScreen},
    {"restart", Restarts},
    {"undrawn", UndrawnCampaign},
    {"drawn", DrawnCampaign}};

bool Game(const GameOptions& options) {
  const int series = SeriesPlaces();
  places = options.places.value_or(Places{1, series});
  framesFile = options.framesFile;
  laps = options.laps;
  const std::span<const std::string_view> passes = options.passes;
  if (places.first < 1 || places.last > series || places.first > places.last) {
    fmt::print(stderr, "pondero-bench: the places run from 1 to {}\n", series);
    return false;
  }
  if (laps < 1) {
    fmt::print(stderr, "pondero-bench: --laps takes a number from 1\n");
    return false;
  }
  for (const std::string_view pass : passes) {
    if (!kPasses.contains(pass)) {
      fmt::print(stderr, "pondero-bench: no pass is called {}\n", pass);
      return false;
    }
  }
  constexpr std::array<std::string_view, 5> kAll{"first-frame", "still", "restart", "undrawn",
                                                 "drawn"};
  return std::ranges::all_of(passes.empty() ? std::span(kAll) : passes,
                             [](std::string_view pass) { return InOwnProcess(kPasses.at(pass)); });
}

}  // namespace bench
