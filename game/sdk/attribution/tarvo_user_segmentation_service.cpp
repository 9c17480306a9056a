/*
 * Listens to Adjust and passes what it learns to Firebase through the delegates kept in the global
 * State. A fetched attribution waits for Firebase, goes out as two user properties and two events,
 * and sets a stored flag that stops later sessions from sending it again. Remote values are then
 * refetched until they show the user property or the attempts run out. A changed attribution takes
 * a separate path, which neither reads nor sets that flag.
 */
#include "game/sdk/attribution/tarvo_user_segmentation_service.h"

#include "engine/storage/settings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/attribution/tarvo_adjust_service.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {
namespace {

using Service = TarvoUserSegmentationService;
using Configuration = TarvoUserSegmentationConfig;

struct State : Owner {
  Configuration config;
  // Settled once in Init, so it stays true for the rest of the session even after the attribution
  // has been logged.
  bool isFirstSession = false;
};

const Configuration& Delegates() { return Global<State>().config; }

template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... args) {
  TarvoLogger::Log("[TarvoSdkCheck] " + fmt::format(format, std::forward<Args>(args)...));
}

// By characters, so that none is cut in half.
std::string Cut(std::string text, size_t maxLength) {
  for (size_t i = 0; i < text.size(); ++i) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character. With a limit of 2, "aéb" has
    // four bytes; the limit is used up when "b" starts, and the three bytes of "aé" are returned.
    const bool startsCharacter = (text[i] & 0xC0) != 0x80;
    if (startsCharacter && maxLength-- == 0) return text.substr(0, i);
  }
  return text;
}

std::string OrDefault(const std::string& name, const char* fallback) {
  return name.empty() ? fallback : name;
}

void Add(EventParameters& parameters, std::string_view name, const std::string& value) {
  parameters.emplace_back(name, Cut(value, Service::MaxFirebaseEventParameterValueLength));
}

EventParameters ParametersOf(const Attribution& a) {
  // An empty field is still sent, as an empty value, so these names are present in every event
  // built here. A missing cost amount becomes empty text and not 0, which would read as a real
  // cost.
  const std::pair<const char*, std::string> members[] = {
      {"trackerToken", a.trackerToken},
      {"trackerName", a.trackerName},
      {"network", a.network},
      {"campaign", a.campaign},
      {"adgroup", a.adgroup},
      {"creative", a.creative},
      {"clickLabel", a.clickLabel},
      {"costType", a.costType},
      {"costAmount", a.costAmount ? fmt::to_string(*a.costAmount) : ""},
      {"costCurrency", a.costCurrency},
      {"fbInstallReferrer", a.fbInstallReferrer}};
  EventParameters parameters;
  for (const auto& [name, value] : members) Add(parameters, name, value);

  // Asked anew for each event, so a change in what is allowed takes effect with the next one.
  const bool withId = AdjustAdapter::AreDeviceIdentifiersAllowed();
  if (withId) Add(parameters, "adid", TarvoAdjustService::AdjustAdId());
  Note("Firebase attribution event: adid={}", withId ? "included" : "excluded");
  return parameters;
}

void OnAttributionChanged(const Attribution& attribution) {
  EventParameters parameters = ParametersOf(attribution);
  for (const auto& [name, value] :
       {std::pair("oldNetworkInfo", TarvoAdjustService::NetworkInfo()),
        std::pair("oldCampaignInfo", TarvoAdjustService::CampaignInfo()),
        std::pair("oldTrackerNameInfo", TarvoAdjustService::TrackerNameInfo())}) {
    // An old value is left out when there is none, unlike the fields of the new attribution.
    if (!value.empty()) Add(parameters, name, value);
  }
  Delegates().FirebaseLogEventWithParameters(
      Global<State>().isFirstSession ? "c_adj_attr_changed_first" : "c_adj_attr_changed_after",
      parameters);
}

void WhenReady(std::string_view service, const std::function<bool()>& isReady,
               const Configuration::Subscriber& subscribe, std::function<void()> action) {
  // Without both delegates the action is dropped, not postponed, since readiness could be neither
  // tested nor awaited.
  if (!isReady || !subscribe) {
    return TarvoLogger::LogWarning(fmt::format(
        "AdjustController: {} delegates not set. Skipping Firebase-dependent init.", service));
  }
  // When the service is ready the action runs before this returns. Otherwise it runs after the
  // caller has gone, so it must own whatever it uses.
  if (isReady()) return action();
  subscribe(std::move(action));
}

// Success is judged by IsUserPropertySet and not by the result of the fetch, because a fetch can
// go through before the server has taken in the new property.
Task<> TryFetchWithRetryAsync(int attempts) {
  constexpr double kFirstDelay = 5, kFirstPause = 10, kMaxPause = 120;
  co_await DelayRealtime(kFirstDelay);
  double pause = kFirstPause;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    try {
      Note("Refetching RC Values Attempt:{}", attempt);
      co_await Delegates().FetchRemoteConfigAsync();
      const bool isSet = Delegates().IsUserPropertySet();
      Note("Checking User Property set:{}", TrueOrFalse(isSet));
      if (isSet) co_return Note("User Prop is Set: True  Refetch succeeded.");
    } catch (const std::exception& error) {
      TarvoLogger::LogWarning(fmt::format("⚠️ Fetch attempt #{} failed: {}", attempt, error.what()));
    }
    // The exchange waits for the present pause and stores three times as much, capped. Five
    // attempts are followed by pauses of 10, 30, 90, 120 and 120 seconds. A failed fetch arrives
    // here too, as the handler does not leave the loop.
    co_await DelayRealtime(std::exchange(pause, std::min(pause * 3, kMaxPause)));
  }
}

void CheckUserPropertyIsSet() {
  WhenReady("Firebase RemoteConfig", Delegates().IsFirebaseRemoteConfigInitialized,
            Delegates().SubscribeFirebaseRemoteConfigInitialized, [] {
              if (Delegates().IsUserPropertySet()) {
                Note("User Prop is Set: True Refetch not needed.");
                TarvoLogger::Log("User property is set");
              } else {
                TryFetchWithRetryAsync(5);
              }
            });
}

void SetUserProperty(std::string_view title, const std::string& name, const std::string& value) {
  const std::string cut = Cut(value, Service::MaxFirebaseUserPropertyValueLength);
  Delegates().FirebaseSetUserProperty(name, cut);
  Note("Set User Property - {} : [{}: {}]", title, name, cut);
}

void SendFirebaseEventAndUserProperty(const Attribution& attribution) {
  const Configuration& config = Delegates();
  const std::string network = TarvoAdjustService::NetworkInfo();
  try {
    SetUserProperty("Network", OrDefault(config.UserNetworkPropertyKey, config.kNetworkPropertyKey),
                    network);
    SetUserProperty("Campaign",
                    OrDefault(config.UserCampaignPropertyKey, config.kCampaignPropertyKey),
                    TarvoAdjustService::CampaignInfo());
    // The limit covers prefix and network together: the default prefix takes 6 of the 40
    // characters and leaves 34 for the network's name.
    const std::string custom =
        Cut(OrDefault(config.AttributionCustomEventNamePrefix, config.kEventNamePrefix) + network,
            Service::MaxFirebaseEventNameLength);
    const std::string parametric =
        OrDefault(config.AttributionParametricEventName, config.kParametricEventName);
    config.FirebaseLogEvent(custom);
    config.FirebaseLogEventWithParameters(parametric, ParametersOf(attribution));
    Note("Sending to Firebase Custom Event Adjust Network: {}", custom);
    Note("Sending to Firebase Parametric Event Adjust Attribution: {}", parametric);

    // Set after both events have been handed over. An exception before this point leaves the flag
    // unset, so the next fetched attribution is sent again from the start.
    Settings::SetBool(Service::AdjustPpKeyAttributionLogged, true);
    Settings::Flush();
    TarvoLogger::Log("AdjustController --> LogAction() --> " + network);
  } catch (const std::exception& error) {
    TarvoLogger::LogError(
        fmt::format("[TarvoSdkCheck] AdjustController --> LogAction() --> {}", error.what()));
  }
  // Stands outside the try block, so the remote values are checked even when sending has failed.
  CheckUserPropertyIsSet();
}

void OnAttributionFetched(const Attribution& attribution) {
  SdkQaLog().LogSdkInitSuccess("adjust");
  if (Service::IsAttributionLoggedToFirebase()) {
    return Note("AdjustService --> Init() -->  LogAttribution no need");
  }
  // The attribution is captured by value because Firebase may become ready long after this handler
  // has returned.
  WhenReady("Firebase", Delegates().IsFirebaseInitialized, Delegates().SubscribeFirebaseInitialized,
            [attribution] { SendFirebaseEventAndUserProperty(attribution); });
}

}  // namespace

void TarvoUserSegmentationService::Init(const TarvoUserSegmentationConfig& config) {
  State& state = Global<State>();
  // The config has to be stored before the next line, which finds the older key through
  // Delegates().
  state.config = config;
  state.isFirstSession = !IsAttributionLoggedToFirebase();
  state.On(TarvoAdjustService::AdjustAttributionChangedDelegate, &OnAttributionChanged);
  state.On(TarvoAdjustService::OnAttributionInfoFetched, &OnAttributionFetched);
}

// Carries an answer saved under the configured older key over to the current one. Once the current
// key exists the older one is no longer consulted, so a stale value there cannot overwrite it.
bool TarvoUserSegmentationService::IsAttributionLoggedToFirebase() {
  const std::string& legacyKey = Delegates().AdjustAttributionLoggedPPKey;
  if (!Settings::Has(AdjustPpKeyAttributionLogged) && Settings::Has(legacyKey)) {
    Settings::SetBool(AdjustPpKeyAttributionLogged, Settings::GetBool(legacyKey));
    Settings::Flush();
  }
  return Settings::GetBool(AdjustPpKeyAttributionLogged);
}

}  // namespace pondero
