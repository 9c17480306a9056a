#include "app/wiring/features.h"
#include "game/screens/screen_seams.h"
#include "game/social/profile/player_profile_avatar_catalog.h"
#include "game/social/profile/player_profile_gate.h"
#include "game/social/profile/player_profile_popup.h"

namespace pondero {
namespace {

constexpr const char* kAvatars = "content/social/avatars";

ProfileBadge BadgeOf(const PlayerProfileSnapshot& profile) {
  const auto catalog = PlayerProfileAvatarCatalog::Load(kAvatars);
  return {catalog->GetAvatar(profile.AvatarIndex()), catalog->GetFrameColor(profile.AvatarIndex()),
          profile.DisplayName()};
}

// The home screen's profile button.
class PlayerProfileSeam final : public IPlayerProfile, public Owner {
 public:
  bool IsAvailable() override { return true; }

  bool IsReady() override {
    Follow();
    IPlayerProfileServiceReadiness* readiness = PlayerProfileRuntime::ProfileReadiness();
    return !readiness || readiness->IsReady();
  }

  Task<std::optional<ProfileBadge>> GetBadgeAsync() override {
    Follow();
    const PlayerProfileOperationResult read =
        co_await PlayerProfileRuntime::ProfileService()->GetProfileAsync();
    if (!read.IsSuccess()) co_return std::nullopt;
    co_return BadgeOf(*read.Profile());
  }

  Task<> ShowProfileEditorAsync() override {
    co_await PlayerProfileRuntime::FlowCoordinator()->ShowProfileEditorAsync();
  }

 private:
  // The service is made on first use, once the backend can be asked.
  void Follow() {
    if (std::exchange(_isFollowing, true)) return;
    if (IPlayerProfileServiceReadiness* readiness = PlayerProfileRuntime::ProfileReadiness()) {
      if (!readiness->IsReady()) readiness->OnReady(*this, [this] { Ready(); });
    }
    if (IPlayerProfileServiceChangeEvents* changes = PlayerProfileRuntime::ProfileChangeEvents()) {
      On(changes->ProfileUpdated,
         [this](const PlayerProfileSnapshot& profile) { ProfileUpdated(BadgeOf(profile)); });
    }
  }

  bool _isFollowing = false;
};

}  // namespace

List<ScreenEntry> SocialScreens() {
  return {
      {typeid(PlayerProfilePopup), UIControllerId::PlayerProfilePopup, "content/social/profile"}};
}

void WireSocial() { Wire<IPlayerProfile, PlayerProfileSeam>(); }

}  // namespace pondero
