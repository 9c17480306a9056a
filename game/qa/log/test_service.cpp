/*
 * Talks to the backend for the QA log: it creates the logging session, pairs the device, and
 * uploads log records and remote config snapshots. Init must come first, then CreateSessionAsync,
 * because uploads need both the clients and a session id. Session and pairing calls let their
 * errors reach the caller, whereas uploads catch theirs and leave a warning. Records are converted
 * with one shared set of common fields, cut into slices and sent without waiting for the answers.
 * A 403 or 404 on a log upload is reported back to LogDeliveryService.
 */
#include "game/qa/log/test_service.h"

#include "engine/base/seam.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/session/tarvo_api.h"
#include "game/qa/log/log_delivery_service.h"
#include "game/qa/log/sdk_check.h"
#include "game/qa/log/upload_entry.h"
#include "platform/device.h"
#include "platform/hardware.h"

namespace pondero {
namespace {

using namespace backend::game_api;  // NOLINT(google-build-using-namespace)

// An id with this text means that the device has none of its own yet; PairingDeviceId treats it
// like an empty one.
constexpr std::string_view kUnregisteredDeviceId = "user-device-id";

const platform::IDevice& Device() { return Seam<platform::IDevice>(); }

// Built anew for each session request, from the device seam and the hardware description together.
Json DeviceInfo() {
  const platform::Hardware hardware = platform::DescribeHardware();
  return Json::Object({{"device_model", Device().Model()},
                       {"device_ram", Device().MemoryMb()},
                       {"device_type", hardware.deviceType},
                       {"os_version", Device().OperatingSystem()},
                       {"processor_type", hardware.processorType},
                       {"processor_count", hardware.processorCount},
                       {"graphics_device", hardware.graphicsDevice},
                       {"graphics_memory", hardware.graphicsMemoryMb}});
}

// Fills the four fields that both session request types have in common. The type with ad ids gets
// its two extra fields from CreateSessionAsync afterwards.
template <class Request>
Request SessionRequest() {
  return {.deviceId = ApiUtil::Authentication()->User().deviceId,
          .deviceInfo = DeviceInfo(),
          .gameVersionName = Device().AppVersion(),
          .platform = backend::PlatformEnum::ANDROID};
}

// One member of an answer that may be missing, for the log.
template <class Answer, class Member>
std::string Shown(const std::optional<Answer>& answer, Member Answer::* member) {
  // A missing answer is no error here: the log line then simply reads "accepted= duplicates=".
  if (!answer) return "";
  if constexpr (std::same_as<Member, bool>) return std::string(TrueOrFalse((*answer).*member));
  return fmt::to_string((*answer).*member);
}

}  // namespace

TestService& TestService::Instance() { return Global<TestService>(); }

// Takes the model's first word: "Foo X1" gives "Foo". Without a space, find returns npos and
// substr keeps the whole model.
std::string TestService::Brand() {
  const std::string model = Device().Model();
  return model.substr(0, model.find(' '));
}

// A missing Authentication, a missing id, an empty id and the placeholder all give nothing, so
// callers have one case to handle.
TestService::Text TestService::PairingDeviceId() {
  const auto authentication = ApiUtil::Authentication();
  const Text id = authentication ? authentication->User().deviceId : std::nullopt;
  return id == "" || id == kUnregisteredDeviceId ? std::nullopt : id;
}

// The cast to a pointer gives null for any other kind of error instead of throwing. A failure that
// is no ApiException therefore yields 0, which matches none of the statuses tested for.
int TestService::StatusOf(const std::exception& error) {
  const auto* refusal = dynamic_cast<const backend::ApiException*>(&error);
  return refusal ? refusal->errorCode : 0;
}

// Sets both clients together, which is why RequireClients and Obstacle can look at _qaApi alone.
void TestService::Init() {
  _sessionApi = ApiUtil::SessionApi();
  _qaApi = ApiUtil::TestObservabilityApi();
}

// Called at the top of the three pairing and session operations, so that they fail before fetching
// ids, building a request or logging that one is being made.
void TestService::RequireClients() const {
  if (!_qaApi) throw InvalidOperationError("TestService not initialized");
}

backend::game_api::SessionRestControllerApi& TestService::SessionApi() {
  if (!_sessionApi) throw InvalidOperationError("TestService not initialized");
  return *_sessionApi;
}

backend::game_api::QATestObservabilityApi& TestService::QaApi() {
  if (!_qaApi) throw InvalidOperationError("TestService not initialized");
  return *_qaApi;
}

// Chooses between two backend operations by whether ad ids may be used. The new session replaces
// the old one only after the answer has been parsed.
Task<std::string> TestService::CreateSessionAsync() {
  RequireClients();
  const auto fetcher = TarvoApi::AttributionFetcher();
  Text answer;
  // Without a fetcher the ids count as not allowed, and the request type without them is used.
  if (fetcher && fetcher->AreAdIdsAllowed()) {
    auto request = SessionRequest<SessionCreateRequest>();
    // Both ids are awaited before the log line, so "adIds=included" is written when the request is
    // ready to go.
    request.vendorId = co_await fetcher->GetVendorIdAsync();
    request.idfv = co_await fetcher->GetAdjustIdfvAsync();
    SdkCheck::Info("Backend request: name=qa_session adIds=included");
    answer = co_await SessionApi().CreateAsync(request);
  } else {
    SdkCheck::Info("Backend request: name=qa_session adIds=excluded");
    answer = co_await SessionApi().CreateWithoutAdIdsAsync(
        SessionRequest<SessionCreateWithoutAdIdsRequest>());
  }
  // A missing answer becomes an empty text, which is no GUID, so it ends in the same FormatError
  // as a malformed one.
  const std::optional<Guid> id = Guid::Parse(answer.value_or(""));
  if (!id) throw FormatError("The backend's session id is no GUID.");
  // Set after the check, so a failed attempt leaves the earlier session id in place. From here on
  // Obstacle no longer reports "no session".
  _sessionId = *id;
  co_return answer.value_or("");
}

Task<std::optional<PairDeviceResponse>> TestService::PairAsync(std::string code, Text deviceAlias) {
  RequireClients();
  const auto answer =
      co_await QaApi().PairAsync(PairDeviceRequest{.code = std::move(code),
                                                   .deviceId = PairingDeviceId(),
                                                   .deviceAlias = std::move(deviceAlias),
                                                   .brand = Brand(),
                                                   .model = Device().Model(),
                                                   .platform = Platform,
                                                   .osVersion = Device().OperatingSystem()});
  // An answer without an alias, or no answer, clears the stored one. If the call throws, this line
  // is not reached and the old alias stays.
  DeviceAlias = answer ? answer->deviceAlias : std::nullopt;
  co_return answer;
}

Task<std::optional<PairingStatusResponse>> TestService::GetPairingStatusAsync() {
  RequireClients();
  // The device id may be empty here, when the device has not been registered.
  const auto answer = co_await QaApi().StatusAsync(PairingDeviceId());
  DeviceAlias = answer ? answer->deviceAlias : std::nullopt;
  co_return answer;
}

// The clients are tested before the session, so the warning names the earliest step that is still
// to be done.
std::optional<std::string_view> TestService::Obstacle() const {
  if (!_qaApi) return "TestService not initialized";
  if (_sessionId.IsEmpty()) return "no session";
  return std::nullopt;
}

// Gathered once per SendLogs call, so all records of that call carry the same session, alias and
// network. Without an alias from the backend the device's own name is used, and an empty network
// name is sent as none.
TestLogRequest TestService::CommonFields() const {
  const auto fetcher = TarvoApi::AttributionFetcher();
  const Text network = fetcher ? fetcher->GetNetworkInfo() : std::nullopt;
  return {.sessionId = _sessionId.ToString(),
          .deviceId = PairingDeviceId().value_or(""),
          .appVersion = Device().AppVersion(),
          .buildNumber = "0",
          .deviceAlias = DeviceAlias.value_or(platform::DeviceName()),
          .platform = Platform,
          .brand = Brand(),
          .model = Device().Model(),
          .osVersion = Device().OperatingSystem(),
          .acquisitionNetwork = network == "" ? std::nullopt : network};
}

// True means that uploads were started, not that the backend accepted the records; the answers
// arrive later in SendLogsAsync. An empty list gives false without a warning.
bool TestService::SendLogs(const LogRecords& records) {
  if (records.empty()) return false;
  if (const auto obstacle = Obstacle()) {
    SdkCheck::Warning("{} logs dropped ({})", records.Count(), *obstacle);
    return false;
  }
  try {
    const TestLogRequest common = CommonFields();
    Entries slice;
    for (const LogRecord& record : records) {
      slice.push_back(ToRequest(*record, common));
      // Sends a full slice and goes on with an empty one: 250 records leave as 100, 100 and 50.
      // The exchange guarantees that slice is empty afterwards, which a plain move would not
      // promise.
      if (slice.size() == MaxLogsPerRequest) SendLogsAsync(std::exchange(slice, {}));
    }
    // With an exact multiple, such as 200 records, nothing is left over and no empty request is
    // sent.
    if (!slice.empty()) SendLogsAsync(std::move(slice));
    return true;
  } catch (const std::exception& error) {
    SdkCheck::Warning("SendLogs failed: {}: {}", ErrorTypeName(error), error.what());
    return false;
  }
}

// SendLogs does not await this, so failures of the upload are dealt with here. The entries are
// taken by value because the caller's slice is gone before the answer comes.
Task<> TestService::SendLogsAsync(Entries entries) {
  // Counted before the entries are moved into the request; the log lines below still need the
  // number.
  const size_t count = entries.size();
  try {
    const auto answer = co_await QaApi().LogsAsync(std::move(entries));
    SdkCheck::Info("Logs sent count={} accepted={} duplicates={}", count,
                   Shown(answer, &IngestLogsResponse::accepted),
                   Shown(answer, &IngestLogsResponse::duplicates));
  } catch (const std::exception& error) {
    // These two statuses may mean that the pairing no longer holds, so the delivery service is
    // told. Any other failure, including one with status 0, ends with a warning.
    if (const int status = StatusOf(error); status == 403 || status == 404) {
      SdkCheck::Warning("{} logs rejected ({}), checking pairing: {}", count, status, error.what());
      LogDeliveryService::Instance().OnLogsRejected();
    } else {
      SdkCheck::Warning("{} logs failed: {}: {}", count, ErrorTypeName(error), error.what());
    }
  }
}

void TestService::SendRemoteConfigSnapshot(const RemoteConfigSnapshotMessage& snapshot) {
  if (const auto obstacle = Obstacle()) {
    SdkCheck::Warning("RemoteConfig snapshot dropped ({}) fetchId={}", *obstacle, snapshot.fetchId);
    return;
  }
  // Covers the building of the request, such as converting both sets of values. Errors of the
  // upload itself are caught in SendRemoteConfigAsync.
  try {
    SendRemoteConfigAsync({.sessionId = _sessionId.ToString(),
                           .fetchId = snapshot.fetchId,
                           .timestamp = snapshot.LogTime,
                           .beforeFetch = ToPrimitiveValues(snapshot.beforeFetch),
                           .afterFetch = ToPrimitiveValues(snapshot.afterFetch)});
  } catch (const std::exception& error) {
    SdkCheck::Warning("SendRemoteConfigSnapshot failed: {}: {}", ErrorTypeName(error),
                      error.what());
  }
}

Task<> TestService::SendRemoteConfigAsync(RemoteConfigSnapshotRequest request) {
  using Answer = RemoteConfigSnapshotResponse;
  // Copied before the request is moved away, since both the success and the failure line name the
  // fetch.
  const std::string fetchId = request.fetchId.value_or("");
  try {
    const auto answer = co_await QaApi().RemoteConfigAsync(std::move(request));
    SdkCheck::Info("RemoteConfig snapshot sent fetchId={} keyCount={} changedCount={} duplicate={}",
                   fetchId, Shown(answer, &Answer::keyCount), Shown(answer, &Answer::changedCount),
                   Shown(answer, &Answer::duplicate));
  } catch (const std::exception& error) {
    SdkCheck::Warning("RemoteConfig snapshot fetchId={} failed: {}: {}", fetchId,
                      ErrorTypeName(error), error.what());
  }
}

}  // namespace pondero
