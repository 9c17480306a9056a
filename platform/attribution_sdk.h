#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
ENUM_NAMES(AttributionEnvironment, Sandbox, Production)

// Where this install came from.
struct Attribution {
  std::string trackerToken;
  std::string trackerName;
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
  std::string clickLabel;
  std::string costType;
  std::optional<double> costAmount;
  std::string costCurrency;
  std::string fbInstallReferrer;
  std::string jsonResponse;
};

struct AttributionOptions {
  enum class LogLevel { Suppress, Error, Info };

  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  bool allowSuppressLogLevel = false;
  LogLevel logLevel = LogLevel::Error;
  bool sendInBackground = false;
  bool trackPreinstall = false;
  bool delayFirstSession = false;
  std::function<void(const Attribution&)> onAttributionChanged;
};

// What may be passed on to partners.
struct DataSharing {
  struct Option {
    std::string partner;
    std::string key;
    std::string value;
  };

  bool enabled = false;
  std::vector<Option> options;
};

struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> partnerParameters;
};

// The install-attribution SDK. It calls back on the main thread, on a later frame.
// Unwired, it never answers.
class IAttributionSdk {
 public:
  using TextCallback = std::function<void(std::string)>;

  virtual ~IAttributionSdk() = default;

  // Throws if the SDK cannot start.
  virtual void Start(AttributionOptions options) {}
  virtual void EndFirstSessionDelay() {}

  // Answers with nothing when the time runs out.
  virtual void GetAttribution(std::optional<int> timeoutMs,
                              std::function<void(std::optional<Attribution>)> onDone) {}
  // Both answer with an empty text while there is no id.
  virtual void GetDeviceId(TextCallback onDone) {}
  virtual void GetAdvertisingId(TextCallback onDone) {}

  virtual void TrackDataSharing(const DataSharing& sharing) {}
  virtual void TrackEvent(const AttributionEvent& event) {}
  virtual void TrackAdRevenue(const std::string& source, double amount,
                              const std::string& currency) {}

  virtual void IsEnabled(std::function<void(bool)> onDone) {}
  virtual void ForgetDevice() {}
};

}  // namespace platform
