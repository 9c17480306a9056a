/*
 * Starts an engine for each test in a folder of its own and ends it afterwards. The constructor
 * captures the log and sets the data root, the random seed and the clock before it makes the
 * engine, so the engine starts on the test's values. Tests then run frames through Step and what
 * is built on it. The log gathered on the way can still fail the test in the destructor.
 */
#include "tests/support/engine_test.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/expansion.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// 2026-01-15 12:00:00 UTC
constexpr int64_t kStartOfTests = Time::kUnixEpochTicks + 1'768'478'400 * Time::kTicksPerSecond;

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pondero-test-XXXXXX").string();
  // mkdtemp writes the made name over the X's, so the pattern must be a string of its own.
  if (!mkdtemp(pattern.data())) throw IoError("No temporary folder could be made.");
  return pattern;
}

}  // namespace

EngineTest::EngineTest()
    : _folder(MakeTemporaryFolder()), _listener([this](LogLevel level, std::string_view text) {
        const std::scoped_lock lock(_logMutex);
        _log.push_back({level, std::string(text)});
      }) {
  Log::SetThreshold(LogLevel::Debug);
  Log::SetConsoleThreshold(std::getenv("PONDERO_TEST_LOG") ? LogLevel::Debug : LogLevel::Off);
  SetDataRoot(_folder);
  Random::Seed(1);
  Time::Drive(kStartOfTests);
  _engine.emplace();
}

EngineTest::~EngineTest() {
  // The engine goes first, so that exceptions logged as it closes are judged too.
  _engine.reset();
  for (const Message& message : _log) {
    if (message.level == LogLevel::Exception && !message.expected) {
      ADD_FAILURE() << "Logged: " << message.text;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) _engine->Step();
}

void EngineTest::Step(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) _engine->Step(frameSeconds);
}

// Rounds up to whole frames at 60 a second: 0.51 seconds is 30.6, so 31. The 1e-3 keeps a tiny
// rounding error above a whole number from adding a frame.
void EngineTest::Advance(double seconds) { Step(static_cast<int>(std::ceil(seconds * 60 - 1e-3))); }

void EngineTest::StepUntil(const std::function<bool()>& condition, double seconds) {
  for (const double end = Time::Unscaled() + seconds; !condition(); Step()) {
    if (Time::Unscaled() > end) throw TimeoutError("What the test waited for did not happen.");
  }
}

Ref<Object> EngineTest::Build(std::string_view yaml) {
  const DataNode description = ParseYaml(yaml, (_folder / "test.yaml").string());
  Object& root = BuildObjects(ExpandObject(description), "Test", nullptr);
  World::Get().Refresh(root);
  return &root;
}

void EngineTest::Restart() {
  _engine.reset();
  Time::Drive(Time::UtcTicks());
  _engine.emplace();
}

// Counting also marks the messages found as expected, so the destructor lets exceptions among them
// pass; ones logged later are still unexpected.
int EngineTest::LogCount(std::string_view text) {
  const std::scoped_lock lock(_logMutex);
  int count = 0;
  for (Message& message : _log) {
    if (!Contains(message.text, text)) continue;
    message.expected = true;
    ++count;
  }
  return count;
}

bool EngineTest::Logged(std::string_view text) { return LogCount(text) > 0; }

// Also drops unexpected exceptions, which then cannot fail the test.
void EngineTest::ClearLog() {
  const std::scoped_lock lock(_logMutex);
  _log.clear();
}

}  // namespace engine
