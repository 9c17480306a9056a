/*
 * Puts the player profile, the sign-in, the cloud progress and the expired-session check behind
 * the interfaces that screens and flows use. Most adapters only forward to static services. The
 * profile adapter does more: it subscribes to its events on first use, and turns profiles into
 * badges for the home screen. WireSocial resets leftover state before it binds the adapters, and
 * StartSocialServices starts the sync and the sign-in providers as a separate step.
 */
#include "app/wiring/features.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/economy_seams.h"
#include "game/flow/flow_seams.h"
#include "game/screens/screen_seams.h"
#include "game/sdk/startup/pondero_pre_initializer.h"
#include "game/social/profile/player_profile_avatar_catalog.h"
#include "game/social/profile/player_profile_gate.h"
#include "game/social/profile/player_profile_popup.h"
#include "game/social/reminder/save_progress_reminder.h"
#include "game/social/signin/expired_social_session_detector.h"
#include "game/social/signin/provider_sign_in.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_popup.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/progress_sync_service.h"

namespace pondero {
namespace {

constexpr const char* kAvatars = "content/social/avatars";

ProfileBadge BadgeOf(const PlayerProfileSnapshot& profile) {
  const auto catalog = PlayerProfileAvatarCatalog::Load(kAvatars);
  // The picture and the frame colour are looked up with the same avatar index, so the frame
  // follows from the avatar and is not chosen separately.
  return {catalog->GetAvatar(profile.AvatarIndex()), catalog->GetFrameColor(profile.AvatarIndex()),
          profile.DisplayName()};
}

// The home screen's profile button.
class PlayerProfileSeam final : public IPlayerProfile, public Owner {
 public:
  bool IsAvailable() override { return true; }

  bool IsReady() override {
    // Asking for readiness also starts the subscriptions, so a caller that is told "not yet" can
    // rely on Ready to follow.
    Follow();
    IPlayerProfileServiceReadiness* readiness = PlayerProfileRuntime::ProfileReadiness();
    // Without a readiness object there is nothing to wait for, and the service counts as ready.
    return !readiness || readiness->IsReady();
  }

  Task<std::optional<ProfileBadge>> GetBadgeAsync() override {
    Follow();
    const PlayerProfileOperationResult read =
        co_await PlayerProfileRuntime::ProfileService()->GetProfileAsync();
    // A failed read ends here with no badge. The profile may be dereferenced only after this
    // check.
    if (!read.IsSuccess()) co_return std::nullopt;
    co_return BadgeOf(*read.Profile());
  }

  Task<> ShowProfileEditorAsync() override {
    co_await PlayerProfileRuntime::FlowCoordinator()->ShowProfileEditorAsync();
  }

 private:
  // The service is made on first use, once the backend can be asked.
  void Follow() {
    // The exchange sets the flag and gives back its old value: the first call sees false and goes
    // on, later ones see true and return. As the flag is set before subscribing, a call that comes
    // back in meanwhile cannot subscribe twice.
    if (std::exchange(_isFollowing, true)) return;
    if (IPlayerProfileServiceReadiness* readiness = PlayerProfileRuntime::ProfileReadiness()) {
      // Waits for the event only if the service is not ready yet. Otherwise IsReady already
      // answers true, and no signal is needed.
      if (!readiness->IsReady()) readiness->OnReady(*this, [this] { Ready(); });
    }
    if (IPlayerProfileServiceChangeEvents* changes = PlayerProfileRuntime::ProfileChangeEvents()) {
      // Listeners get a finished badge and never see the profile snapshot itself.
      On(changes->ProfileUpdated,
         [this](const PlayerProfileSnapshot& profile) { ProfileUpdated(BadgeOf(profile)); });
    }
    // Another account has a profile of its own.
    On(SocialLoginService::LinkStateChanged, [this] {
      // The event handler is no coroutine, so the read runs as a task of its own. GetBadgeAsync
      // calls Follow again, which returns at once. If the read fails nothing is sent, and
      // listeners keep the badge they had.
      Run([this]() -> Task<> {
        if (const auto badge = co_await GetBadgeAsync()) ProfileUpdated(*badge);
      });
    });
  }

  bool _isFollowing = false;
};

// The save-progress entries of the home and settings screens.
class SocialSignInSeam final : public ISocialSignIn, public Owner {
 public:
  SocialSignInSeam() {
    On(SocialLoginService::LinkStateChanged, [this] { LinkStateChanged(); });
  }
  bool IsAvailable() override { return SocialLoginPopup::IsAvailable(); }
  std::string LinkedProvider() override { return SocialLoginService::LinkedProvider(); }
  Task<> ShowPopupAsync() override {
    const Ref<SocialLoginPopup> popup = co_await UIManager::GetUIAsync<SocialLoginPopup>();
    // The popup may come back empty, and then the task simply ends. Otherwise the caller waits for
    // OpenAsync to complete.
    if (popup) co_await popup->OpenAsync();
  }
};

// What the flows between levels hold back while a sign-in or a restore runs.
class CloudProgressSeam final : public ICloudProgress {
 public:
  // The three answers stay separate here, so that a flow can ask for just one.
  // WelcomeBackSocial::IsSocialLoginHolding joins the same three with "or".
  bool IsRestorePending() override { return CloudRestoreReload::IsPending(); }
  bool IsSignInBusy() override { return SocialLoginService::IsBusy(); }
  bool SyncHoldsProgress() override { return ProgressSyncService::HoldsProgress(); }
};

class ProgressChangesSeam final : public IProgressChanges {
 public:
  // Goes to the same bridge as WelcomeBackSocial::MarkProgressChanged, so both kinds of change are
  // announced in one place.
  void NotifyProgressChanged() override { SocialLoginGameBridge::NotifyProgressChanged(); }
};

class ExpiredSessionSeam final : public IExpiredSocialSessionDetector {
 public:
  void PrepareForAuth(const std::filesystem::path& dataFolder) override {
    ExpiredSocialSessionDetector::PrepareForAuth(dataFolder);
  }
  void AfterAuth() override { ExpiredSocialSessionDetector::AfterAuth(); }
};

}  // namespace

List<ScreenEntry> SocialScreens() {
  // Full paths, since these files lie outside content/screens. WireScreens moves the rows into its
  // table.
  return {
      {typeid(PlayerProfilePopup), UIControllerId::PlayerProfilePopup, "content/social/profile"},
      {typeid(SocialLoginPopup), UIControllerId::SocialLoginPopup, "content/social/sign_in"}};
}

void WireSocial() {
  // The restore state is reset before the adapters are bound, so that CloudProgressSeam cannot
  // report a restore pending from before the reset.
  CloudRestoreReload::ResetForNewSession();
  SocialLoginPopup::ResetOpenState();
  Wire<IPlayerProfile, PlayerProfileSeam>();
  Wire<ISocialSignIn, SocialSignInSeam>();
  Wire<ICloudProgress, CloudProgressSeam>();
  Wire<IProgressChanges, ProgressChangesSeam>();
  Wire<IExpiredSocialSessionDetector, ExpiredSessionSeam>();
  // Stores the function for the boot sequence to call. Nothing is consumed during wiring.
  Global<BootSteps>().consumeRestoreReload = CloudRestoreReload::Consume;
  SaveProgressReminderBridge::Init();
}

void StartSocialServices() {
  // The progress sync is initialised ahead of both sign-in providers.
  ProgressSyncService::Init();
  GoogleSignInService::Init();
  FacebookSignInService::Init();
}

}  // namespace pondero
