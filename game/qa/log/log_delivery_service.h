#pragma once

#include "engine/async/task.h"
#include "game/qa/log/log_buffer.h"

namespace pondero {

// Decides whether this device takes part in QA logging, and takes its records to the backend.
//
// Logging is off; or buffering, from a launch with the stored flag until the backend has confirmed
// the pairing and made a session; or running.
class LogDeliveryService final : public Owner {
 public:
  static constexpr std::string_view QaTestLogsEnabledKey = "com.tarvo.qaTestLogsEnabled";
  static constexpr int SessionRetryDelayMs = 10'000;
  static constexpr int FlushIntervalMs = 1000;
  static constexpr int RejectedCheckIntervalSeconds = 60;

  static LogDeliveryService& Instance();
  static bool LogDeliveryServiceEnabled() { return Instance()._isEnabled; }
  // The one call that any thread may make. While logging is off the record is dropped.
  static void AddMessage(LogRecord record);

  // Before the first scene. The pairing is checked as soon as the backend can be asked.
  void InitializeOnLoad();
  void SetLoggingEnabled(bool enabled);
  // Asks the backend, and switches logging as it says. Retries for as long as logging is on.
  Task<> CheckPairingAsync();
  void OnLogsRejected();

 private:
  // Whether the check has come to an end.
  Task<bool> TryCheckPairingAsync();
  Task<> Start();
  void Disable();
  void ApplyCaptureState() const;
  void Take(LogRecord record);
  Task<> FlushAfterIntervalAsync();
  void Flush();

  LogBuffer _logBuffer;
  bool _isEnabled = false, _isStarting = false, _isRunning = false, _flushScheduled = false;
  int _pairingChecks = 0;  // under way
  DateTime _lastRejectedCheck;
};

}  // namespace pondero
