#pragma once

#include "engine/base/owner.h"
#include "platform/attribution_sdk.h"

namespace platform {

// Attribution without a server: random ids that last as long as the install, and the origin that
// the `attribution` settings describe. What it is asked to track goes to the debug log.
class LocalAttributionSdk : public IAttributionSdk, public engine::Owner {
 public:
  void Start(AttributionOptions options) override;
  void GetAttribution(std::optional<int> timeoutMs,
                      std::function<void(std::optional<Attribution>)> onDone) override;
  void GetDeviceId(TextCallback onDone) override;
  void GetAdvertisingId(TextCallback onDone) override;

  void TrackDataSharing(const DataSharing& sharing) override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const std::string& source, double amount,
                      const std::string& currency) override;
  void IsEnabled(std::function<void(bool)> onDone) override;
  void ForgetDevice() override;

 private:
  void AnswerWithId(const char* key, TextCallback onDone);

  bool _isStarted = false;
};

}  // namespace platform
