#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/command_line.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/storage/data_folder_lock.h"
#include "game/libs/prelude.h"

namespace pondero {

// One run of the game, from its options to its last flush.
class App {
 public:
  static std::string_view Version();
  // Frames a second of a driven clock, unless told otherwise.
  static constexpr int kDrivenFrameRate = 60;

  // Reads the config file and takes the data folder. Throws if the one is bad or the other in use.
  explicit App(const LaunchOptions& options);
  // Tells the game that it is quitting, saves, and ends the engine, whose globals own every
  // thread of the game's: a thread still running then is logged as an error, as it would run on
  // while the program's statics are destroyed.
  ~App();

  // Also opens the speakers. Without this the game is silent and draws nothing.
  void OpenWindow();
  // Wires the game together and loads the splash scene, which loads the rest.
  void Start();

  // Runs frames in real time until the game is closed.
  void RunUntilQuit();
  // One frame of a driven clock, of that many seconds; with a window it also takes that long.
  void StepDriven(double seconds = 1.0 / kDrivenFrameRate);

 private:
  std::optional<DataFolderLock> _lock;  // Let go only after the engine has closed its files.
  std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
  FramePacer _pacer;
};

}  // namespace pondero
