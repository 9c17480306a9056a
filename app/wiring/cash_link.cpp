/*
 * Connects the cash link to the game's config, accounts, offers, attribution, ads, time and UI.
 * WireCashLink registers its bindings, providers and home entry before the first scene.
 * StartCashLink later fills the ports, which are functions the cash link calls instead of naming
 * the game's classes, and then starts the bootstrap. Most ports read their source when called, so
 * they follow sign-ins and config changes without being filled again.
 */
#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/offers/ip_check_service.h"
#include "game/backend/offers/offer_records.h"
#include "game/backend/session/tarvo_api.h"
#include "game/cashlink/attribution/acquisition_store.h"
#include "game/cashlink/flow/cash_link_flow_stop_step.h"
#include "game/cashlink/flow/cash_link_reward_grant.h"
#include "game/cashlink/kit/cash_link_bootstrap.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/kit/third_party_consent.h"
#include "game/cashlink/providers/coinvale_wiring.h"
#include "game/cashlink/providers/offer_wall_wiring.h"
#include "game/cashlink/ui/cash_link_popup.h"
#include "game/cashlink/ui/cash_link_ui_host.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_manager.h"
#include "game/libs/time/ntp_time_provider.h"
#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"
#include "game/sdk/attribution/tarvo_adjust_service.h"
#include "game/sdk/attribution/tarvo_user_segmentation_service.h"
#include "game/sdk/startup/pondero_pre_initializer.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/progress_sync_service.h"
#include "platform/local/local_rewards_link_sdk.h"

namespace pondero {
namespace {

// Created on first use and never deleted, so no destructor at exit ends the subscriptions. The
// ports that take a callback share this one owner, so they cannot be unsubscribed one by one
// through it.
Owner& Subscriptions() {
  static auto* owner = new Owner();  // as long as the events it listens to
  return *owner;
}

class CashLinkBindings final : public ICashLinkBindings {
 public:
  void BindAcquisitionOfferIds() override { AcquisitionOfferIds::Bind(); }
  void BindThirdPartyConsent() override { ThirdPartyConsent::Bind(); }
};

// No authentication object and no user in it both come back as nullopt, so callers have one case
// to test.
std::optional<backend::auth_api::User> SignedInUser() {
  const auto authentication = ApiUtil::Authentication();
  if (!authentication || !authentication->HasUser()) return std::nullopt;
  return authentication->User();
}

bool IsUsableDeviceId(const std::string& id) {
  // Refuses an id that is empty or made only of zeros and dashes: "0000-0000" is refused, while
  // "0000-00a0" passes because of its a.
  return id.find_first_not_of("0-") != std::string::npos;
}

// Reduces the check to yes or no and logs the details of a refusal, which the caller does not get.
// ReadIpVerdict asks the same service but hands the details on.
Task<bool> IsIpLegitimate() {
  const backend::IpCheckResult result = co_await backend::IpCheckService::Instance().CheckAsync();
  if (!result.IsLegitimate())
    Log::Error("[CashLink] ip check refused: completed={} type={} error={}", result.completed,
               EnumName(result.type), result.error.value_or(""));
  co_return result.IsLegitimate();
}

Task<IpVerdict> ReadIpVerdict() {
  const backend::IpCheckResult result = co_await backend::IpCheckService::Instance().CheckAsync();
  // The type is filled only for a completed check, since otherwise it would name a finding that
  // was never made. A missing error becomes an empty string.
  co_return IpVerdict{.legitimate = result.IsLegitimate(),
                      .completed = result.completed,
                      .type = result.completed ? std::string(EnumName(result.type)) : "",
                      .error = result.error.value_or("")};
}

Task<ClaimSummaryRows> ReadClaimSummary() {
  // Rows are copied one for one, in the order received. The braces below fill each by position, so
  // they must follow the field order of ClaimSummaryRow.
  std::vector<ClaimSummaryRow> rows;
  for (const backend::OfferClaimSummary& row : co_await ApiUtil::GetOfferClaimSummaryAsync())
    rows.push_back({row.redeemed, row.offerId, row.offerCreated});
  co_return rows;
}

void ApplyPortBindings() {
  using namespace PortSeams;  // NOLINT(google-build-using-namespace)
  // Returning nullopt tells "config not ready yet" apart from a config whose text is empty.
  RcRead.Fill([]() -> std::optional<std::string> {
    if (!FirebaseRemoteConfigManager::IsInitialized()) return std::nullopt;
    return FRCController::CashLinkConfigJson.Value();
  });
  RcOnReady.Fill([](Callback callback) {
    FirebaseRemoteConfigManager::OnInitialized().Subscribe(Subscriptions(), callback);
  });
  // Asks the service at each call, so the answer is never a copy from the time the port was
  // filled.
  AuthIsAuthenticated.Fill([] { return TarvoApi::AuthenticationService().IsAuthenticated(); });
  AuthSubscribe.Fill([](Callback callback) {
    TarvoApi::AuthenticationService().Authenticated.Subscribe(Subscriptions(), callback);
  });
  AuthAccountId.Fill([] {
    // An empty string stands for no account, both when nobody is signed in and when the user's id
    // is empty.
    const std::optional<backend::auth_api::User> user = SignedInUser();
    return user && !user->id.IsEmpty() ? user->id.ToString() : std::string();
  });
  AdjDeviceId.Fill([]() -> Task<std::string> {
    // A missing id is passed on as an empty string, so the port has no separate case for none.
    co_return (co_await TarvoAdjustService::GetAdjustIdAsync()).value_or("");
  });
  LevelReached.Fill([] { return LevelManager::ReachedLevelNo(LevelType::Main); });
  // The grant is created once, as the port is filled, and serves every later reward. The lambda is
  // not mutable, so Grant must be callable on a const object.
  RewardGrant.Fill(
      [grant = CashLinkRewardGrant::CreateDefault()](int amount) { grant.Grant(amount); });
  LogEvent.Fill([](const std::string& name, const CashLinkEventPairs& pairs) {
    EventParameters parameters;
    // Keeps the order of the pairs, and repeated keys too.
    for (const auto& [key, value] : pairs) parameters.emplace_back(key, value);
    FirebaseEventManager::SendEvent(name, std::move(parameters));
  });
  L10nGameName.Fill([] { return Localized("cash_link_game_name"); });
  L10nSetText.Fill(
      [](const Ref<Object>& label, const std::string& key,
         const std::vector<std::string>& arguments) { LocalizeWith(label, key, arguments); });
  AppOpenSuppress.Fill([] { AppOpenAdAdapter::SetSafeExit(0); });
  AppOpenRelease.Fill([] {
    if (AppOpenAdAdapter::IsInitialized()) AppOpenAdAdapter::SetSafeExit(0.1f);
  });
  CvleClaimUrl.Fill([] { return ApiUtil::GetClaimOfferUrl(); });
  CvleIpLegitimate.Fill(IsIpLegitimate);
  CvleIpVerdict.Fill(ReadIpVerdict);
  CvlePartnerOfferExists.Fill([] { return ApiUtil::PartnerOfferExistsAsync(); });
  CvleClaimSummary.Fill(ReadClaimSummary);
  // The game's own id is added here, so the cash link has to know only the device.
  CvleOfferIdByDevice.Fill([](std::string deviceId) {
    return ApiUtil::GetOfferIdByAppAndDeviceAsync(ApiUtil::GameId(), std::move(deviceId));
  });
  TimeUtcNow.Fill([] { return NtpTimeProvider::UtcNow(); });
  // Tells whether a popup is open without handing the popup itself to the cash link.
  UiIsPopupActive.Fill([] { return static_cast<bool>(UIManager::ActivePopup()); });
  // The three reads succeed or fail together: if one throws, the others are dropped as well and a
  // default AttributionRead is returned, so the caller gets no half-filled result and no
  // exception.
  AdjAttribution.Fill([] {
    try {
      return AttributionRead{TarvoUserSegmentationService::IsAttributionLoggedToFirebase(),
                             TarvoAdjustService::GetNetworkInfo(),
                             TarvoAdjustService::GetTrackerNameInfo()};
    } catch (const std::exception&) {
      return AttributionRead{};
    }
  });
  // Each call makes a new store, so anything kept in the object itself is not shared between
  // callers.
  CvleAcquisitionStore.Fill([] { return std::make_shared<AdjustAcquisitionStore>(); });
  // Needs both a signed-in user and a usable device id. A missing device id turns into an empty
  // string, which the check refuses.
  CvleIdentityUsable.Fill([] {
    const std::optional<backend::auth_api::User> user = SignedInUser();
    return user && IsUsableDeviceId(user->deviceId.value_or(""));
  });
  // Listens to the linking of social accounts, a different event from the Authenticated one that
  // AuthSubscribe uses.
  AuthAccountChanged.Fill([](Callback callback) {
    SocialLoginService::LinkStateChanged.Subscribe(Subscriptions(), callback);
  });
  // One of the three is enough to hold confirmations: a sign-in at work, a cloud restore waiting
  // to reload, or a sync that holds progress. Nothing announces the end of the hold here, so the
  // port has to be asked again.
  HostHoldConfirmations.Fill([] {
    return SocialLoginService::IsBusy() || CloudRestoreReload::IsPending() ||
           ProgressSyncService::HoldsProgress();
  });
  UiHost.Fill([] { return std::make_shared<PonderoCashLinkUIHost>(); });
}

template <class T>
ScreenEntry CashLinkScreen(UIControllerId id, const std::string& name) {
  // The name completes the content path: "coinvale_link" gives "content/cash_link/coinvale_link".
  return {typeid(T), id, "content/cash_link/" + name};
}

}  // namespace

List<ScreenEntry> CashLinkScreens() {
  return List<ScreenEntry>({
      CashLinkScreen<CoinvaleLinkPopup>(UIControllerId::CoinvaleLinkPopup, "coinvale_link"),
      CashLinkScreen<CoinvaleInfoPopup>(UIControllerId::CoinvaleInfoPopup, "coinvale_info"),
      CashLinkScreen<FreeCashLinkPopup>(UIControllerId::FreeCashLinkPopup, "freecash_link"),
      CashLinkScreen<FreeCashInfoPopup>(UIControllerId::FreeCashInfoPopup, "freecash_info"),
  });
}

// The ports are still unfilled while this runs, so what is registered here cannot rely on them
// until StartCashLink.
void WireCashLink() {
  Wire<ICashLinkBindings, CashLinkBindings>();
  Wire<platform::IRewardsLinkSdk, platform::LocalRewardsLinkSdk>();
  CoinvaleWiring::Register();
  OfferWallWiring::Register();
  CashLinkLevelFlowBridge::Init();
  AddHomeEntry("cashLink", "content/cash_link/entry");
}

void StartCashLink() {
  // Must come before the bootstrap starts, so that it finds the ports filled.
  ApplyPortBindings();
  TemplateCashLinkBootstrap::Start();
}

}  // namespace pondero
