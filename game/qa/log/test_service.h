#pragma once

#include "game/backend/services/game/event_log.h"
#include "game/backend/services/game/qa.h"
#include "game/qa/log/log_message.h"

namespace pondero {

// The backend's QA operations: the logging session, pairing, and the uploads. An upload is tried
// once; what fails is lost, with a warning.
class TestService final : public Owner {
 public:
  using Text = std::optional<std::string>;
  static constexpr int MaxLogsPerRequest = 100;
  static constexpr auto Platform = "ANDROID";

  static TestService& Instance();
  static std::string Brand();
  // Nothing until the device has been registered.
  static Text PairingDeviceId();
  // The HTTP status behind an error, or 0.
  static int StatusOf(const std::exception& error);

  // Takes its clients, once the device has been authenticated.
  void Init();
  // Empty until a session has been made.
  Guid SessionId() const { return _sessionId; }
  Text DeviceAlias;  // As the backend last named it.

  // These three pass their failures on.
  Task<std::string> CreateSessionAsync();
  Task<std::optional<backend::game_api::PairDeviceResponse>> PairAsync(std::string code,
                                                                       Text deviceAlias);
  Task<std::optional<backend::game_api::PairingStatusResponse>> GetPairingStatusAsync();

  // Whether the records were handed to an upload.
  bool SendLogs(const LogRecords& records);
  void SendRemoteConfigSnapshot(const RemoteConfigSnapshotMessage& snapshot);

 private:
  using Entries = std::vector<backend::game_api::TestLogRequest>;

  void RequireClients() const;
  // Throw until Initialize has made them.
  backend::game_api::SessionRestControllerApi& SessionApi();
  backend::game_api::QATestObservabilityApi& QaApi();
  // Why nothing can be uploaded, if that is so.
  std::optional<std::string_view> Obstacle() const;
  // What all entries of this moment have in common.
  backend::game_api::TestLogRequest CommonFields() const;
  Task<> SendLogsAsync(Entries entries);
  Task<> SendRemoteConfigAsync(backend::game_api::RemoteConfigSnapshotRequest request);

  std::optional<backend::game_api::SessionRestControllerApi> _sessionApi;
  std::optional<backend::game_api::QATestObservabilityApi> _qaApi;
  Guid _sessionId;
};

}  // namespace pondero
