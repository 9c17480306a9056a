#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"

namespace engine {

// A fresh engine with a driven clock, a fixed seed and an empty data folder. A logged exception
// fails the test, unless the test has asked for it with Logged.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void Step(int frames = 1);
  // Frames of that length, as a slow machine has.
  void Step(int frames, double frameSeconds);
  void Advance(double seconds);
  // Runs frames until the condition holds; throws if it does not within so many game seconds.
  void StepUntil(const std::function<bool()>& condition, double seconds = 120);
  template <class T>
  T Await(const Task<T>& task, double seconds = 120) {
    StepUntil([&] { return task.IsDone(); }, seconds);
    return task.Result();
  }

  // A shown scene from the text of a scene file.
  Ref<Object> Build(std::string_view yaml);
  // Ends the engine with no chance to save, and starts a new one on the same folder and date.
  void Restart();

  // Whether a message holding this text has been logged.
  bool Logged(std::string_view text);
  int LogCount(std::string_view text);
  void ClearLog();

 private:
  struct Message {
    LogLevel level;
    std::string text;
    bool expected = false;
  };

  std::filesystem::path _folder;
  std::mutex _logMutex;
  std::vector<Message> _log;
  Log::Listener _listener;
  std::optional<Engine> _engine;
};

}  // namespace engine
