/*
 * Runs the main menu: it wires the buttons, follows the profile, sign-in and entry events, and
 * lends itself to FlowStop as a host. OnCreate sets up what lasts as long as the screen.
 * OnVisibilityChanged brings the rest up to date at each appearance, so events that arrive while
 * it is hidden may be ignored. Profile data arrives asynchronously and ends in ShowBadge.
 */
#include "game/screens/home/home_layout.h"

#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/boot/game_manager.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/screens/home/home_side_entry.h"
#include "game/screens/popups/quit_confirmation_popup.h"
#include "game/screens/screen_seams.h"
#include "game/screens/settings/settings_layout.h"
#include "game/screens/show_screen.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {

REGISTER_COMPONENT(HomeLayout);

Task<> HomeLayout::ShowAsync() {
  const Ref<HomeLayout> home = co_await UIManager::GetUIAsync<HomeLayout>();
  // Navigation needs a layout to leave, so with none active the home screen is simply switched on.
  co_await (UIManager::ActiveLayout() ? home->NavigateFromActiveLayoutAsync()
                                      : home->SetActivationStateAsync(true));
}

void HomeLayout::OnCreate() {
  LayoutBase::OnCreate();
  // Read before any punch has changed the scale, since PlayPlayHighlight returns to this value.
  _playHighlightRestScale = playButtonHighlight->Scale();
  BindButtons();
  HomeSideEntries::InstantiateInto(GetObject());
  // Comes after the side entries are instantiated, because it walks the children; an entry added
  // later would be neither initialized nor followed here.
  FollowFeatures();
  _stopHost = std::make_shared<HomeLayoutStopHost>(this, GetCanvas());
  FlowStop::AttachHost(_stopHost);
}

void HomeLayout::OnDestroy() {
  // Needs the same pointer that OnCreate attached. The host is detached before its back block is
  // released.
  FlowStop::DetachHost(_stopHost);
  _stopHost->ReleaseBackBlock();
}

void HomeLayout::BindButtons() {
  On(playButton->onClick, [] { LevelManager::StartReachedLevel(LevelStartSource::HOME); });
  On(settingsButton->onClick, [] { ShowLayoutAsync<SettingsLayout>(); });
  On(profileButton->onClick, [] { Seam<IPlayerProfile>().ShowProfileEditorAsync(); });
  On(saveProgressButton->onClick, [] { Seam<ISocialSignIn>().ShowPopupAsync(); });
}

// What changes while the screen is hidden is caught up with when it next appears.
void HomeLayout::FollowFeatures() {
  // Inactive entries are included, so one that starts hidden is still initialized and can ask for
  // a refresh.
  for (const Ref<IHomeEntryView>& entry : GetAllInChildren<IHomeEntryView>(Inactive::Include)) {
    entry->Initialize();
    On(entry->RefreshRequested, [this, entry] {
      if (IsActiveInHierarchy()) entry->Refresh();
    });
  }
  IPlayerProfile& profile = Seam<IPlayerProfile>();
  // Waits for Ready just when the profile is not ready yet; otherwise the first appearance fetches
  // the badge.
  if (!profile.IsReady()) On(profile.Ready, [this] { RefreshProfileAsync(); });
  On(profile.ProfileUpdated, [this](const ProfileBadge& badge) { ShowBadge(badge); });
  On(Seam<ISocialSignIn>().LinkStateChanged, [this] { RefreshSaveProgressButton(); });
  On(FirebaseRemoteConfigManager::OnInitialized(), [this] { RefreshSaveProgressButton(); });
}

void HomeLayout::OnVisibilityChanged(bool isVisible) {
  // The banner is hidden on the home screen and comes back when the screen is left.
  if (!isVisible) return MyAdManager::ShowBanner();
  MyAdManager::HideBanner();
  LevelManager::SetLevelType(LevelType::Main);
  const Ref<AudioManager> audio = GameServices::Get<AudioManager>();
  audio->StartPlaylist(audio->MenuPlaylist);

  levelPath->Refresh();
  const bool isMaster = LevelManager::IsMasterLevel(LevelManager::ReachedLevelNo());
  playButton->TargetImage()->image = isMaster ? masterPlayButtonSprite : defaultPlayButtonSprite;

  profileButton->SetActive(Seam<IPlayerProfile>().IsAvailable());
  RefreshProfileAsync();
  for (const Ref<IHomeEntryView>& entry : GetAllInChildren<IHomeEntryView>(Inactive::Include))
    entry->Refresh();
  RefreshSaveProgressButton();
}

void HomeLayout::RefreshSaveProgressButton() {
  ISocialSignIn& signIn = Seam<ISocialSignIn>();
  // Offers to save progress while sign-in is available and no provider is linked yet.
  saveProgressButton->SetActive(signIn.IsAvailable() && signIn.LinkedProvider().empty());
}

Task<> HomeLayout::RefreshProfileAsync() {
  try {
    const std::optional<ProfileBadge> badge = co_await Seam<IPlayerProfile>().GetBadgeAsync();
    // The screen may have gone during the wait, so the avatar display is checked again. Without a
    // badge the old one stays.
    if (badge && profileAvatarDisplay) ShowBadge(*badge);
  } catch (const std::exception& error) {
    Log::Error("Failed to apply player profile to home layout: {0}", error.what());
  }
}

void HomeLayout::ShowBadge(const ProfileBadge& badge) {
  // A badge without an avatar keeps the current picture, whereas an empty name hides the label.
  if (badge.avatar) profileAvatarDisplay->image = badge.avatar;
  profileFrame->color = badge.frameColor;
  profileName->SetPlainText(badge.displayName);
  profileName->SetActive(!badge.displayName.empty());
}

void HomeLayout::PlayPlayHighlight() {
  // Finishes a punch still under way and restores the rest scale, so that quick repeats do not
  // start from a half-punched size and drift.
  _playHighlightTween.Complete();
  playButtonHighlight->SetScale(_playHighlightRestScale);
  _playHighlightTween =
      PunchScale(playButtonHighlight, PLAY_HIGHLIGHT_PUNCH, PLAY_HIGHLIGHT_SECONDS,
                 PLAY_HIGHLIGHT_VIBRATO, PLAY_HIGHLIGHT_ELASTICITY)
          .SetUnscaled();
}

void HomeLayout::OnBackButtonSignalReceived() {
  // Until the splash task is done, the back button does nothing here.
  if (GameManager::SplashSceneTCS().GetTask().IsDone()) ShowPopupAsync<QuitConfirmationPopup>();
}

}  // namespace pondero
