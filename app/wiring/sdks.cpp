#include "app/app.h"
#include "app/wiring/features.h"
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/backend/session/session_host.h"
#include "game/core/localization/localization.h"
#include "game/sdk/consent/analytics_consent_source.h"
#include "game/sdk/privacy/local_data_wiper.h"
#include "game/sdk/startup/tarvo_config.h"
#include "platform/local/local_device.h"
#include "platform/local/local_sdks.h"
#include "platform/local/stand_in_texts.h"

namespace pondero {
namespace {

class StandInTexts : public platform::IStandInTexts, public engine::Owner {
 public:
  StandInTexts() {
    // Texts are looked up afresh on each request, so signalling the change is enough and nothing
    // cached has to be dropped here.
    On(Localization::OnLanguageChanged(), [this] { changed(); });
  }
  std::string Text(std::string_view key) override { return Localized(key); }
};

class SessionHost : public ISessionHost {
 public:
  // Read from the config at each call, and not kept in this object.
  std::optional<std::string> GameId() override { return TarvoConfig::Instance().GameId; }
};

}  // namespace

void WirePrivacy() { LocalDataWiper::WipeIfPending(DataRoot()); }

void WireSdkStandIns() {
  Wire<platform::IDevice, platform::LocalDevice>(std::string(App::Version()));
  Wire<platform::IStandInTexts, StandInTexts>();
  platform::WireLocalSdks();
}

void WireSdks() {
  Wire<IAnalyticsConsentSource, AnalyticsConsentSource>();
  Wire<ISessionHost, SessionHost>();
  // Comes last, so that the consent source and the session host are already wired when the
  // template's objects are made. They go into the persistent scene.
  Template::Load("content/sdk/bootstrap").Instantiate(PersistentScene());
}

}  // namespace pondero
