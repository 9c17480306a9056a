/*
 * Runs the pairing page: two text fields and a row of buttons, each wrapped in a DebugButton that
 * logs what its action throws. Pair sends the typed code to TestService and hands the answer's
 * logging flag to LogDeliveryService. The session buttons share _sessionId, a copy that
 * UseLiveSession refreshes from TestService before a session is created or a log is sent. The user
 * info buttons build the same text and differ in whether it also reaches the clipboard.
 */
#include "game/qa/pages/qa_pairing_sr_debug_options.h"

#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/session/tarvo_api.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/qa/log/log_delivery_service.h"
#include "game/qa/log/test_service.h"
#include "game/qa/pages/debug_button.h"
#include "platform/device.h"

namespace pondero {
namespace {

using platform::DebugOption;

// The SDK's logger drops the ending.
constexpr auto kLogSource = "SROptions.QaPairing.cpp";

// A status outside the table falls through to the last line: 410 gives "code expired or revoked",
// 500 gives "unexpected error".
std::string_view PairErrorReason(int status) {
  constexpr std::pair<int, std::string_view> kReasons[] = {
      {404, "unknown code"},
      {409, "code already used"},
      {410, "code expired or revoked"},
      {422, "device not registered for this account"},
      {429, "too many failed attempts"}};
  for (const auto& [known, reason] : kReasons) {
    if (known == status) return reason;
  }
  return "unexpected error";
}

Task<> CheckPairingStatus() {
  // Awaited first, so that the flag logged below is read after the check has ended.
  co_await LogDeliveryService::Instance().CheckPairingAsync();
  Log::Info("[SRDebug] QA logging enabled: {}",
            TrueOrFalse(LogDeliveryService::LogDeliveryServiceEnabled()));
}

Task<std::string> BuildUserInfoTextAsync() {
  const auto fetcher = TarvoApi::AttributionFetcher();
  // Thrown rather than logged here: the button's handler catches it and logs it under the
  // operation's name.
  if (!fetcher) throw InvalidOperationError("TarvoApi is not initialized");
  const auto authentication = ApiUtil::Authentication();
  // Without authentication a default user stands in, and the user ID is printed as "N/A" instead
  // of that user's id.
  const auto user = authentication ? authentication->User() : backend::auth_api::User();
  const auto vendorId = co_await fetcher->GetVendorIdAsync();
  const auto idfv = co_await fetcher->GetAdjustIdfvAsync();
  // Trim cuts the ends of the whole text: with no IDFV the last line ends as "IDFV:", without its
  // space.
  co_return std::string(Trim(fmt::format(
      "Device ID: {}\nUser ID: {}\nVendor ID: {}\nIDFV: {}", user.deviceId.value_or("N/A"),
      authentication ? user.id.ToString() : "N/A", vendorId.value_or(""), idfv.value_or(""))));
}

Task<> CopyUserInfo() {
  const std::string text = co_await BuildUserInfoTextAsync();
  Seam<platform::IDevice>().SetClipboardText(text);
  TarvoLogger::Log("[SRDebug] User info copied to clipboard:\n" + text, "CopyUserInfo", kLogSource);
}

Task<> LogUserInfo() {
  const std::string text = co_await BuildUserInfoTextAsync();
  TarvoLogger::Log("[SRDebug] User info:\n" + text, "LogUserInfo", kLogSource);
}

}  // namespace

QaPairingSrDebugOptions& QaPairingSrDebugOptions::Instance() {
  return Global<QaPairingSrDebugOptions>();
}

platform::DebugOptions QaPairingSrDebugOptions::Options() {
  // The option works on the page's own field through a reference, so the page must outlive the
  // console's use of it.
  const auto text = [](const char* name, std::string& value) {
    return DebugOption{QaPairingCategory, name,
                       DebugOption::Value<std::string>{
                           .get = [&value] { return value; },
                           .set = [&value](std::string given) { value = std::move(given); }}};
  };
  const auto button = [](const char* name, auto action) -> DebugOption {
    // The operation is the name without its spaces: "Check Pairing Status" is logged as
    // "CheckPairingStatus".
    return DebugButton(QaPairingCategory, name, ReplaceAll(name, " ", ""), action);
  };
  return {text("Pairing Code", _pairingCode),
          text("Device Alias", _deviceAlias),
          button("Pair", [this] { return Pair(); }),
          button("Check Pairing Status", CheckPairingStatus),
          button("Copy User Info", CopyUserInfo),
          button("Log User Info", LogUserInfo),
          button("Create Test Session", [this] { return CreateTestSession(); }),
          button("Log Session Id", [this] { LogSessionId(); }),
          button("Clear Session Id", [this] { ClearSessionId(); }),
          button("Send Test Log", [this] { return SendTestLog(); })};
}

Task<> QaPairingSrDebugOptions::Pair() {
  if (!TarvoApi::IsInitialized())
    co_return Log::Error("[SRDebug] Pair: TarvoApi is not initialized yet.");
  if (!TestService::PairingDeviceId()) co_return Log::Error("[SRDebug] Pair: no device id yet.");
  // Blanks around a typed or pasted code are cut, so a code of spaces alone counts as empty.
  const std::string code(Trim(_pairingCode));
  if (code.empty()) co_return Log::Error("[SRDebug] Pair: pairing code is empty.");

  try {
    const auto answer = co_await TestService::Instance().PairAsync(code, _deviceAlias);
    if (!answer) throw InvalidOperationError("empty response");
    TarvoLogger::Log(
        fmt::format("[TarvoSdkCheck] Paired: outcome={} owner={} alias={} loggingEnabled={}",
                    answer->outcome.value_or(""), answer->ownerName.value_or(""),
                    answer->deviceAlias.value_or(""), TrueOrFalse(answer->loggingEnabled)),
        "Pair", kLogSource);
    // Reached after a successful answer, so a failed pairing leaves the logging flag as it was.
    LogDeliveryService::Instance().SetLoggingEnabled(answer->loggingEnabled);
  } catch (const backend::ApiException& error) {
    TarvoLogger::LogError(fmt::format("[TarvoSdkCheck] Pairing failed ({}): {}", error.errorCode,
                                      PairErrorReason(error.errorCode)),
                          "Pair", kLogSource);
  }
}

// An empty live id leaves the stored one in place, so an id known to the page is not lost when
// TestService reports none.
void QaPairingSrDebugOptions::UseLiveSession() {
  const Guid live = TestService::Instance().SessionId();
  if (!live.IsEmpty()) _sessionId = live.ToString();
}

Task<> QaPairingSrDebugOptions::CreateTestSession() {
  UseLiveSession();
  if (!_sessionId.empty())
    co_return Log::Info("[SRDebug] Test session already exists: {}", _sessionId);
  _sessionId = co_await TestService::Instance().CreateSessionAsync();
  Log::Info("[SRDebug] Test session created: {}", _sessionId);
}

void QaPairingSrDebugOptions::LogSessionId() {
  Log::Info("[SRDebug] SessionId: {}", _sessionId.empty() ? "N/A" : _sessionId);
}

// Clears the page's copy alone: while TestService still reports a session, the next create or send
// takes it up again.
void QaPairingSrDebugOptions::ClearSessionId() {
  _sessionId.clear();
  Log::Info("[SRDebug] SessionId cleared.");
}

Task<> QaPairingSrDebugOptions::SendTestLog() {
  UseLiveSession();
  // Creates a session when neither TestService nor the page has one, and keeps its id for the log
  // line below.
  if (_sessionId.empty()) _sessionId = co_await TestService::Instance().CreateSessionAsync();
  const auto record =
      std::make_shared<LogMessage>(TestLogType::TestLog, Json::Object({{"key", 1}}));
  if (TestService::Instance().SendLogs({record}))
    Log::Info("[SRDebug] Test log sent. SessionId: {}", _sessionId);
}

}  // namespace pondero
