#pragma once

#include "engine/base/ref.h"
#include "platform/debug_console.h"

namespace platform {

class DebugPanel;

// A console that F1 opens and closes.
class LocalDebugConsole : public IDebugConsole {
 public:
  // By the setting debugConsole.enabled.
  static bool IsTurnedOn();

  LocalDebugConsole();
  void AddOptions(DebugOptions options) override;

 private:
  engine::Ref<DebugPanel> _panel;
};

}  // namespace platform
