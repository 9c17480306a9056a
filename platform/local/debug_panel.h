#pragma once

#include <deque>
#include <mutex>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "platform/debug_console.h"

namespace platform {

// The local debug console: a tab for each category, its options, and the end of the game's log.
class DebugPanel final : public engine::Component {
 public:
  static constexpr size_t kLogLines = 80;
  static constexpr size_t kLogLineLength = 2000;

  engine::Ref<engine::Object> window, tabs, pages;
  engine::Ref<engine::Button> closeConsole;
  engine::Ref<engine::ScrollView> log;
  engine::Ref<engine::Label> logText;
  engine::Template tab, page, button, field;
  FIELDS(Component, window, tabs, pages, closeConsole, log, logText, tab, page, button, field)

  void AddOption(DebugOption option);

  // After the stand-in cards above it, and before the game, which must not see its Escape.
  int ExecutionOrder() const override { return -9'000; }
  void OnCreate() override;
  void Update() override;

 private:
  engine::Ref<engine::Object> PageOf(const std::string& category);
  void SelectPage(int index);
  void AddControl(const engine::Ref<engine::Object>& parent, const std::string& name,
                  DebugOption::Button press);
  void AddControl(const engine::Ref<engine::Object>& parent, const std::string& name,
                  DebugOption::Value<int> number);
  void AddControl(const engine::Ref<engine::Object>& parent, const std::string& name,
                  DebugOption::Value<std::string> text);
  // On the thread that logs.
  void Hear(engine::LogLevel level, std::string_view message);
  std::optional<std::string> TakeNewLog();

  engine::List<std::string> _categories;
  std::mutex _logMutex;
  std::deque<std::string> _logLines;
  bool _hasNewLines = false;
  std::optional<engine::Log::Listener> _listener;
};

}  // namespace platform
