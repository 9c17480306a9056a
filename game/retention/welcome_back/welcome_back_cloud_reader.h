#pragma once

#include <functional>
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/json.h"
#include "game/retention/welcome_back/welcome_back_record.h"

namespace pondero {

enum class WelcomeBackCloudReadStatus { NotRead, Reading, Found, None, Failed };

// Reads the record's section straight from the cloud store while a launch waits for it. A read
// that takes too long fails, and its late reply is dropped, as is that of a read since reset.
class WelcomeBackCloudReader : public std::enable_shared_from_this<WelcomeBackCloudReader> {
 public:
  static constexpr double CLOUD_READ_TIMEOUT_SECONDS = 5.0;
  static constexpr auto CLOUD_KEY = "pondero_progress_v1";

  using RawRead = std::function<Task<std::optional<Json>>(CancellationToken)>;
  using Delay = std::function<Task<>(double seconds, CancellationToken)>;

  static std::shared_ptr<WelcomeBackCloudReader> CreateDefault();
  WelcomeBackCloudReader(RawRead readWalletValueAsync, Delay delayAsync);

  bool CanStart() const;
  Task<> ReadAsync();
  void Reset();
  WelcomeBackCloudReadStatus Status() const { return _status; }
  const std::optional<WelcomeBackRecord>& Record() const { return _record; }

  // Nothing when the key holds nothing.
  static Task<std::optional<Json>> ReadWalletValueAsync(CancellationToken token);
  static std::pair<WelcomeBackCloudReadStatus, std::optional<WelcomeBackRecord>> Parse(
      const std::optional<Json>& rawValue);
  static std::optional<std::string> ToJsonString(const std::optional<Json>& rawValue);

 private:
  static Task<> RunReadAsync(std::shared_ptr<WelcomeBackCloudReader> self, int readId);
  static Task<std::pair<WelcomeBackCloudReadStatus, std::optional<WelcomeBackRecord>>> RequestAsync(
      std::shared_ptr<WelcomeBackCloudReader> self);
  void Report(int readId, WelcomeBackCloudReadStatus status,
              std::optional<WelcomeBackRecord> record);

  RawRead _readWalletValueAsync;
  Delay _delayAsync;
  Task<std::optional<Json>> _walletRequest;
  Task<> _read;
  bool _isRequesting = false;
  int _readId = 0;
  WelcomeBackCloudReadStatus _status = WelcomeBackCloudReadStatus::NotRead;
  std::optional<WelcomeBackRecord> _record;
};

}  // namespace pondero
