#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace platform {

// A remote value is text. Reading it as what it is not throws FormatError.
struct RemoteValue {
  int64_t AsLong() const;  // Decimal digits, with an optional sign and blanks around them.
  double AsDouble() const;
  bool AsBool() const;  // true, yes, on or 1, and false, no, off or 0, in any case.

  std::string text;  // Empty for a key without a value.
};

struct ActiveRemoteValue {
  std::string key, text;
  std::string source;  // "RemoteValue" or "DefaultValue"
};

struct FetchInfo {
  enum class Status { Success, Failure, Pending };
  enum class FailureReason { Unknown, Throttled, Error };

  Status status = Status::Success;
  FailureReason failureReason = FailureReason::Unknown;
  engine::DateTime fetchTime;
  engine::DateTime throttledUntil;
};

// The remote configuration of the app-service suite. Unwired, fetches succeed and bring nothing.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;

  // An object from key to the value it has while none is fetched.
  virtual engine::Task<> SetDefaultsAsync(engine::Json defaults);
  // Fetched values take effect when they are activated.
  virtual engine::Task<> FetchAsync(engine::TimeSpan cacheExpiration);
  virtual engine::Task<> ActivateAsync();
  virtual FetchInfo LastFetch() const { return {}; }
  virtual RemoteValue GetValue(std::string_view key) const { return {}; }
  virtual std::vector<ActiveRemoteValue> AllValues() const { return {}; }
};

}  // namespace platform
