/*
 * Answers attribution queries from settings and from random ids saved on the machine. Start
 * decides whether the SDK counts as running, and the queries for attribution, ids and enabled
 * state depend on that flag. Their answers go through AfterRealtime, with this object as the
 * owner, instead of being given inside the call. The tracking calls write a debug line whether or
 * not it is running.
 */
#include "platform/local/local_attribution_sdk.h"

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "platform/local/sdk_start.h"

namespace platform {
namespace {

using engine::AfterRealtime;
using engine::Settings;

constexpr auto kDeviceIdKey = "local.attribution.deviceId";
constexpr auto kAdvertisingIdKey = "local.attribution.advertisingId";

struct LocalAttributionSettings {
  static constexpr std::string_view kSection = "attribution";

  SdkStart start = SdkStart::Ok;
  // In seconds, whereas the timeout given to GetAttribution is in milliseconds.
  double delay = 0.1;
  std::string network = "Organic";
  std::string trackerName = "Organic";
  std::string campaign;
  std::string clickLabel;
  JSON_FIELDS(start, delay, network, trackerName, campaign, clickLabel)
};

const LocalAttributionSettings& Options() { return engine::Config<LocalAttributionSettings>(); }

}  // namespace

// The caller's options are not used; the settings alone decide the outcome.
void LocalAttributionSdk::Start(AttributionOptions) {
  _isStarted = Starts(Options().start, "attribution");
}

void LocalAttributionSdk::GetAttribution(std::optional<int> timeoutMs,
                                         std::function<void(std::optional<Attribution>)> onDone) {
  const LocalAttributionSettings& options = Options();
  // The timeout wins if no answer would come in time. With a delay of 0.1 s, or 100 ms, a timeout
  // of 50 answers with nothing after 0.05 s, while one of 200 lets the attribution through after
  // 0.1 s.
  if (timeoutMs && (!_isStarted || options.delay * 1000 > *timeoutMs)) {
    return AfterRealtime(*this, *timeoutMs / 1000.0, [=] { onDone(std::nullopt); });
  }
  // With no timeout and no start, onDone is never called, so a caller that must have an answer has
  // to give a timeout.
  if (!_isStarted) return;
  const Attribution attribution{.trackerToken = "local",
                                .trackerName = options.trackerName,
                                .network = options.network,
                                .campaign = options.campaign,
                                .clickLabel = options.clickLabel};
  AfterRealtime(*this, options.delay, [=] { onDone(attribution); });
}

void LocalAttributionSdk::GetDeviceId(TextCallback onDone) { AnswerWithId(kDeviceIdKey, onDone); }

void LocalAttributionSdk::GetAdvertisingId(TextCallback onDone) {
  AnswerWithId(kAdvertisingIdKey, onDone);
}

void LocalAttributionSdk::AnswerWithId(const char* key, TextCallback onDone) {
  // An id is made at the first request after a start and reused from then on. Before a start none
  // is made, and the answer is an empty text.
  if (_isStarted && !Settings::Has(key)) {
    // The device's identity towards the backend: no other user may work it out from a seed.
    Settings::SetString(key, engine::Guid::NewUnguessable().ToString());
    // Saved before the id is handed out, so that a later run gives the same one.
    Settings::Flush();
  }
  AfterRealtime(*this, 0,
                [onDone, id = _isStarted ? Settings::GetString(key) : ""] { onDone(id); });
}

void LocalAttributionSdk::TrackDataSharing(const DataSharing& sharing) {
  std::string options;
  for (const auto& [partner, key, value] : sharing.options) {
    // Each option is added with a leading space, as in " partner.key=value", so an empty list adds
    // nothing to the line.
    options += fmt::format(" {}.{}={}", partner, key, value);
  }
  engine::Log::Debug("Attribution: sharing={}{}", sharing.enabled, options);
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& event) {
  engine::Log::Debug("Attribution: event {}", event.token);
}

void LocalAttributionSdk::TrackAdRevenue(const std::string& source, double amount,
                                         const std::string& currency) {
  engine::Log::Debug("Attribution: {} paid {} {}", source, amount, currency);
}

void LocalAttributionSdk::IsEnabled(std::function<void(bool)> onDone) {
  // Unlike the ids, the flag is read when the callback runs, so a start or a ForgetDevice in
  // between shows in the answer.
  AfterRealtime(*this, 0, [this, onDone] { onDone(_isStarted); });
}

void LocalAttributionSdk::ForgetDevice() {
  // Clearing the flag keeps a later id request from making new ids at once; they come only after
  // another Start.
  _isStarted = false;
  Settings::Delete(kDeviceIdKey);
  Settings::Delete(kAdvertisingIdKey);
}

}  // namespace platform
