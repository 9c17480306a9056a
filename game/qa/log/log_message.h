#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"
#include "game/qa/log/log_constants.h"
#include "game/qa/log/ulid.h"

namespace pondero {

// A record of the QA log. It is made on any thread, handed on once and never changed afterwards.
struct LogMessage {
  using Text = std::optional<std::string>;

  explicit LogMessage(std::string logType, Json logData = {})
      : LogType(std::move(logType)), LogData(std::move(logData)) {}
  virtual ~LogMessage() = default;

  virtual std::string Category() const { return "SDK"; }
  virtual std::string Severity() const { return LogSeverity::Info; }
  virtual std::string Description() const { return LogType; }
  // Writes it to the SDK's log.
  virtual void Echo() const {}

  std::string Id = Ulid::NewId();
  std::string LogType;
  Json LogData;  // An object, or null.
  DateTime LogTime = DateTime::UtcNow();
};

using LogRecord = std::shared_ptr<const LogMessage>;
using LogRecords = List<LogRecord>;

template <class T>
Json OrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json();
}

class QaLogMessage final : public LogMessage {
 public:
  QaLogMessage(std::string eventName, std::string category, std::string severity,
               std::string description, Json data = {});

  std::string Category() const override { return _category; }
  std::string Severity() const override { return _severity; }
  std::string Description() const override { return _description; }
  void Echo() const override;

 private:
  std::string _category, _severity, _description;
};

struct SdkInitMessage final : LogMessage {
  SdkInitMessage(std::string sdkType, bool success, Text errorMessage = {});

  std::string Severity() const override;
  std::string Description() const override;
  void Echo() const override;

  std::string sdkType;
  bool success;
  Text errorMessage;
};

// One event in the life of an ad. Its maker fills in as much as it knows.
struct AdLogMessage final : LogMessage {
  AdLogMessage(std::string adEventType, std::string mediation, std::string adType);

  std::string Category() const override { return "ads"; }
  std::string Severity() const override;
  std::string Description() const override;
  void Echo() const override;

  std::string adEventType, mediation, adType;
  Text network;
  std::string adUnit;
  Text placement;
  std::optional<double> revenue;
  Text currency, errorCode, errorMessage;
  std::optional<int64_t> latencyMs;
};

// The remote values around one fetch. It has an upload of its own.
struct RemoteConfigSnapshotMessage final : LogMessage {
  RemoteConfigSnapshotMessage(std::string fetchId, Json beforeFetch, Json afterFetch);

  void Echo() const override;

  std::string fetchId;
  Json beforeFetch, afterFetch;
};

}  // namespace pondero
