/*
 * Switches QA logging by the backend's answer about the pairing, and moves records from any thread
 * through the main thread into a buffer and on to the upload. A pairing check leads to
 * SetLoggingEnabled, which starts a session; until that session exists, records only collect.
 * Afterwards each accepted record leads to a flush, at once or after a short wait. The flags are
 * shared by coroutines that overlap, so each of them reads the flags again after a wait.
 */
#include "game/qa/log/log_delivery_service.h"

#include "engine/async/wait.h"
#include "engine/async/worker.h"
#include "engine/base/global.h"
#include "engine/storage/settings.h"
#include "game/backend/session/tarvo_api.h"
#include "game/qa/log/qa_monitor.h"
#include "game/qa/log/sdk_check.h"
#include "game/qa/log/tarvo_logging_collector.h"
#include "game/qa/log/test_service.h"

namespace pondero {
namespace {

constexpr int kRetrySeconds = LogDeliveryService::SessionRetryDelayMs / 1000;

}  // namespace

LogDeliveryService& LogDeliveryService::Instance() { return Global<LogDeliveryService>(); }

void LogDeliveryService::InitializeOnLoad() {
  _isEnabled = Settings::GetBool(QaTestLogsEnabledKey);
  // Capture starts from the stored flag, before the backend has answered, so that early records
  // are buffered. Uploads still wait for Start.
  ApplyCaptureState();
  if (TarvoApi::IsInitialized()) {
    CheckPairingAsync();
  } else {
    On(TarvoApi::OnInitialized, [this] { CheckPairingAsync(); });
  }
}

void LogDeliveryService::SetLoggingEnabled(bool enabled) {
  if (!enabled) {
    // Disable runs only on a real change, so a device that was never enabled touches neither its
    // settings nor the collector.
    if (_isEnabled) Disable();
    return;
  }
  _isEnabled = true;
  Settings::SetBool(QaTestLogsEnabledKey, true);
  Settings::Flush();
  ApplyCaptureState();
  TarvoLoggingCollector::Instance().OnRemoteConfigLoggingEnabled();
  // Harmless when repeated: Start returns at once if a session is running or being made.
  Start();
}

void LogDeliveryService::Disable() {
  // _isStarting stays as it is. A Start that is waiting sees _isEnabled false and ends by itself;
  // if logging comes back on before that, the same loop carries on and no second one begins.
  _isEnabled = _isRunning = false;
  Settings::Delete(QaTestLogsEnabledKey);
  Settings::Flush();
  _logBuffer.Clear();
  ApplyCaptureState();
  TarvoLoggingCollector::Instance().ResetRemoteConfigSnapshots();
  TarvoLoggingCollector::Instance().ResetAdBlockLogs();
  SdkCheck::Info("LogDeliveryService stopped");
}

void LogDeliveryService::ApplyCaptureState() const {
  TarvoLoggingCollector::Instance().SetErrorCaptureEnabled(_isEnabled);
  QaMonitor::SetEnabled(_isEnabled);
}

Task<> LogDeliveryService::CheckPairingAsync() {
  if (!TestService::PairingDeviceId()) {
    if (_isEnabled) SdkCheck::Warning("Pairing status skipped: no device id");
    co_return;
  }
  // A count and not a flag, since checks can overlap; OnLogsRejected stays quiet until the last
  // one has ended.
  ++_pairingChecks;
  while (!co_await TryCheckPairingAsync()) co_await DelayRealtime(kRetrySeconds);
  --_pairingChecks;
}

Task<bool> LogDeliveryService::TryCheckPairingAsync() {
  int status = 0;
  // Stands when the call returns nothing without throwing. The status is then 0, which counts as a
  // passing failure and is retried.
  std::string failure = "empty response";
  try {
    if (const auto pairing = co_await TestService::Instance().GetPairingStatusAsync()) {
      SdkCheck::Info("Pairing status: paired={} loggingEnabled={} owner={}",
                     TrueOrFalse(pairing->paired), TrueOrFalse(pairing->loggingEnabled),
                     pairing->ownerName.value_or(""));
      SetLoggingEnabled(pairing->paired && pairing->loggingEnabled);
      co_return true;
    }
  } catch (const std::exception& error) {
    status = TestService::StatusOf(error);
    failure = error.what();
  }

  // With logging off there is nothing to correct, so a failed check ends here instead of retrying.
  if (!_isEnabled) co_return true;
  if (status == 404) {
    SdkCheck::Info("Pairing status: device is not paired");
    SetLoggingEnabled(false);
  } else if (status == 400 || status == 409) {
    // These answers end the check but leave logging as it was; only a 404 turns it off.
    SdkCheck::Warning("Pairing status failed ({}): {}", status, failure);
  } else {
    SdkCheck::Warning("Pairing status failed, retrying in {}s: {}", kRetrySeconds, failure);
    co_return false;
  }
  co_return true;
}

void LogDeliveryService::OnLogsRejected() {
  const DateTime now = DateTime::UtcNow();
  // Limits how often rejected uploads can cause a check: 59 seconds after the last one a rejection
  // is ignored, at 60 it is acted on.
  const bool isTooSoon = (now - _lastRejectedCheck).TotalSeconds() < RejectedCheckIntervalSeconds;
  if (!_isEnabled || _pairingChecks > 0 || isTooSoon) return;
  _lastRejectedCheck = now;
  CheckPairingAsync();
}

Task<> LogDeliveryService::Start() {
  if (_isRunning || _isStarting) co_return;
  _isStarting = true;
  while (_isEnabled) {
    try {
      co_await TestService::Instance().CreateSessionAsync();
      break;
    } catch (const std::exception& error) {
      SdkCheck::Error("LogDeliveryService start failed, retrying in {}s: {}", kRetrySeconds,
                      error.what());
    }
    co_await DelayRealtime(kRetrySeconds);
  }
  _isStarting = false;
  // Logging may have been switched off while the session was being made.
  if (!_isEnabled) co_return;
  _isRunning = true;
  // Sends what was buffered before the session existed.
  Flush();
  SdkCheck::Info("LogDeliveryService started");
}

void LogDeliveryService::AddMessage(LogRecord record) {
  if (!record) return;
  if (IsMainThread()) return Instance().Take(std::move(record));
  PostToMain([record] { Instance().Take(record); });
}

void LogDeliveryService::Take(LogRecord record) {
  if (!_isEnabled) return;
  record->Echo();
  _logBuffer.AddMessage(record);
  if (!_isRunning) return;
  // An error does not wait for the timer. Other records share one: the first starts it, and those
  // that follow within the second go out with it.
  if (record->Severity() == LogSeverity::Error) {
    PostToMain([] { Instance().Flush(); });
  } else if (!_flushScheduled) {
    FlushAfterIntervalAsync();
  }
}

Task<> LogDeliveryService::FlushAfterIntervalAsync() {
  _flushScheduled = true;
  co_await DelayRealtime(FlushIntervalMs / 1000.0);
  _flushScheduled = false;
  Flush();
}

void LogDeliveryService::Flush() {
  if (!_isRunning) return;
  try {
    LogRecords logs;
    // The buffer is emptied before anything is sent, so a record that arrives later belongs to the
    // next flush.
    for (LogRecord& record : _logBuffer.GetAndClearSessionMessages()) {
      if (const auto* snapshot = dynamic_cast<const RemoteConfigSnapshotMessage*>(record.get())) {
        TestService::Instance().SendRemoteConfigSnapshot(*snapshot);
      } else {
        logs.push_back(std::move(record));
      }
    }
    TestService::Instance().SendLogs(logs);
  } catch (const std::exception& error) {
    SdkCheck::Error("LogDelivery error: {}", error.what());
  }
}

}  // namespace pondero
