#pragma once

#include "engine/async/task.h"
#include "game/libs/prelude.h"
#include "platform/debug_console.h"
#include "platform/hardware.h"

namespace pondero {

// The debug page on which a tester pairs the device with a QA owner and tries the session out.
class QaPairingSrDebugOptions final : public Owner {
 public:
  static constexpr auto QaPairingCategory = "Tarvo / QA Pairing";

  static QaPairingSrDebugOptions& Instance();
  platform::DebugOptions Options();

 private:
  Task<> Pair();
  Task<> CreateTestSession();
  void LogSessionId();
  void ClearSessionId();
  Task<> SendTestLog();
  void UseLiveSession();

  std::string _pairingCode;
  std::string _deviceAlias = platform::DeviceName();
  std::string _sessionId;
};

}  // namespace pondero
