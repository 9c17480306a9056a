/*
 * Lets the quest read and edit the player's profile without depending on the social classes. One
 * shared object serves as the seam and as the listener to profile changes: WireQuestProfile
 * creates it, and FollowQuestProfileChanges later subscribes it. Reads and change events pass
 * through the same conversion, so the quest sees one form of profile.
 */
#include "app/wiring/features.h"
#include "game/core/ui/ui_manager.h"
#include "game/quest/service/player_profile_port.h"
#include "game/social/profile/player_profile_avatar_catalog.h"
#include "game/social/profile/player_profile_gate.h"
#include "game/social/profile/player_profile_popup.h"
#include "game/social/profile/player_profile_service.h"

namespace pondero {
namespace {

ZibboQuestProfileView ViewOf(const PlayerProfileSnapshot& profile) {
  return {profile.DisplayName(), profile.AvatarIndex(), profile.IsComplete()};
}

// The quest's way to the player's profile: its service, its gate and editor, and its avatars.
class QuestPlayerProfile final : public IZibboQuestPlayerProfile {
 public:
  // Once the profile service exists: its changes become the quest's.
  void Follow() {
    // The exchange returns the old flag, so the first call goes on and later ones stop here, which
    // prevents double subscriptions. The flag is set even if no change events exist yet, so the
    // service has to be there before the first call.
    if (std::exchange(_isFollowing, true)) return;
    if (IPlayerProfileServiceChangeEvents* changes = PlayerProfileRuntime::ProfileChangeEvents())
      changes->ProfileUpdated.Subscribe(
          [this](const PlayerProfileSnapshot& profile) { ProfileUpdated(ViewOf(profile)); });
  }

  Task<ZibboQuestProfileReadResult> GetProfileAsync(CancellationToken token) override {
    const PlayerProfileOperationResult read =
        co_await PlayerProfileRuntime::ProfileService()->GetProfileAsync(token);
    ZibboQuestProfileReadResult result{read.IsSuccess(), std::nullopt};
    // Success and profile are carried over separately, so a caller should test Profile itself
    // before using it.
    if (read.Profile()) result.Profile = ViewOf(*read.Profile());
    co_return result;
  }

  Task<ZibboQuestProfileGateState> RequireCompletedProfileAsync(AsyncFn<> afterSave,
                                                                bool closeAfterSave) override {
    // The gate hands the saved profile to its callback; the quest's afterSave takes no argument,
    // so the wrapper drops it.
    const PlayerProfileGateResult gate =
        co_await PlayerProfileRuntime::FlowCoordinator()->RequireCompletedProfileAsync(
            [afterSave](PlayerProfileSnapshot) { return afterSave(); }, closeAfterSave);
    // Converts by number, so both enums must keep the same values for the same states.
    co_return static_cast<ZibboQuestProfileGateState>(gate.State());
  }

  Task<> CloseProfileEditorAsync() override {
    const Ref<PlayerProfilePopup> editor = co_await UIManager::GetUIAsync<PlayerProfilePopup>();
    // An editor that is not showing is left alone, so closing twice does no harm.
    if (editor && editor->IsActiveInHierarchy()) co_await editor->SetActivationStateAsync(false);
  }

  int AvatarCount() override { return Catalog()->AvatarCount(); }
  Picture AvatarPicture(int avatarIndex) override { return Catalog()->GetAvatar(avatarIndex); }
  std::optional<Color> AvatarFrameColor(int avatarIndex) override {
    return Catalog()->GetFrameColor(avatarIndex);
  }

 private:
  static std::shared_ptr<const PlayerProfileAvatarCatalog> Catalog() {
    return PlayerProfileAvatarCatalog::Load("content/social/avatars");
  }

  bool _isFollowing = false;
};

std::shared_ptr<QuestPlayerProfile>& Port() {
  // Empty until WireQuestProfile fills it. It also keeps the object alive for the change handler,
  // which holds a bare this.
  static std::shared_ptr<QuestPlayerProfile> port;
  return port;
}

}  // namespace

void WireQuestProfile() {
  Port() = std::make_shared<QuestPlayerProfile>();
  // The seam gets the same object that Port() holds; with a second one, Follow would raise
  // ProfileUpdated where the quest is not listening.
  Wire<IZibboQuestPlayerProfile>(Port());
}

void FollowQuestProfileChanges() {
  // Does nothing when the port was not wired.
  if (Port()) Port()->Follow();
}

}  // namespace pondero
