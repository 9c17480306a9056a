/*
 * Wires the segmentation service's Firebase calls to TarvoFirebaseService, and its check of
 * fetched values to RemoteConfigData. The constructor fills in the delegates, so a config needs no
 * override, and the component registered at the end leaves them as they are.
 */
#include "game/sdk/attribution/tarvo_user_segmentation_config.h"

#include "game/config/sdk/remote_config_data.h"
#include "game/config/sdk/tarvo_firebase_service.h"

namespace pondero {

using Suite = TarvoFirebaseService;

// Lambdas stand where a bare function pointer would not do: LogEvent is called with one argument
// or two, and the events and the remote value are looked up at each call, not once at
// construction.
TarvoUserSegmentationConfig::TarvoUserSegmentationConfig()
    : IsFirebaseInitialized(&Suite::IsInitialized),
      SubscribeFirebaseInitialized([](auto then) { Suite::OnInitialized().Subscribe(then); }),
      FirebaseLogEventWithParameters(
          [](Name name, const EventParameters& parameters) { Suite::LogEvent(name, parameters); }),
      FirebaseLogEvent([](Name name) { Suite::LogEvent(name); }),
      FirebaseSetUserProperty(&Suite::SetUserProperty),
      IsFirebaseRemoteConfigInitialized(&Suite::IsRemoteConfigReady),
      SubscribeFirebaseRemoteConfigInitialized(
          [](auto then) { Suite::OnRemoteConfigReady().Subscribe(then); }),
      FetchRemoteConfigAsync(&Suite::FetchRemoteConfigAsync),
      IsUserPropertySet([] { return RemoteConfigData::IsUserPropertySet.Value(); }) {}

// The game is content with the defaults.
class TarvoUserSegmentationConfigBehaviour : public TarvoUserSegmentationConfigBehaviourBase {
 public:
  void Apply(TarvoUserSegmentationConfig& config) override {}
};

REGISTER_COMPONENT(TarvoUserSegmentationConfigBehaviour);

}  // namespace pondero
