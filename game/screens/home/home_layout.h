/*
 * Declares the main menu, which is both a layout and the set of hooks that flow stops use on it.
 * ShowAsync brings it up, and the level-advance hooks pass straight on to levelPath. The play
 * highlight is animated here, from a rest scale taken in OnCreate.
 */
#pragma once

#include "engine/ui/button.h"
#include "game/core/ui/layout_base.h"
#include "game/flow/stops/layout_stop_host.h"
#include "game/screens/home/home_level_path.h"
#include "game/screens/lives/life_widgets.h"
#include "game/screens/screen_seams.h"

namespace pondero {

// The main menu: the path of levels, Play, the player's wallet and lives, and the modes' entries.
class HomeLayout final : public LayoutBase, public IHomeStopHooks {
 public:
  // The four highlight values go together into one PunchScale call in PlayPlayHighlight.
  static constexpr float PLAY_HIGHLIGHT_SECONDS = 0.5f;
  static constexpr float PLAY_HIGHLIGHT_PUNCH = 0.15f;
  static constexpr int PLAY_HIGHLIGHT_VIBRATO = 6;
  static constexpr float PLAY_HIGHLIGHT_ELASTICITY = 0.5f;

  Ref<Button> playButton, settingsButton, profileButton, saveProgressButton;
  Ref<Image> profileAvatarDisplay, profileFrame;
  Ref<Label> profileName;
  Ref<HomeLevelPath> levelPath;
  Picture defaultPlayButtonSprite, masterPlayButtonSprite;
  Ref<Rect> playButtonHighlight;
  Ref<LifeButton> lifeButton;
  FIELDS(LayoutBase, playButton, settingsButton, profileButton, saveProgressButton,
         profileAvatarDisplay, profileFrame, profileName, levelPath, defaultPlayButtonSprite,
         masterPlayButtonSprite, playButtonHighlight, lifeButton)

  // Takes the place of the active layout, if there is one.
  static Task<> ShowAsync();

  void PrepareLevelAdvance() override { levelPath->PrepareLevelAdvance(); }
  Task<> PlayLevelAdvanceAsync() override { return levelPath->PlayLevelAdvanceAsync(); }
  void ClearLevelAdvance() override { levelPath->ClearLevelAdvance(); }
  void PlayPlayHighlight() override;
  // Gives the highlight's rect, not the button's own, so its scale changes while the highlight is
  // punched.
  Ref<Rect> PlayButtonTarget() const { return playButtonHighlight; }
  // Reads through lifeButton, which therefore has to be assigned in the layout.
  Ref<Rect> LifeIconTarget() const { return lifeButton->IconRect(); }

  void OnBackButtonSignalReceived() override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void BindButtons();
  void FollowFeatures();
  void RefreshSaveProgressButton();
  Task<> RefreshProfileAsync();
  void ShowBadge(const ProfileBadge& badge);

  // Made in OnCreate with a pointer to this layout, so OnDestroy must detach it from FlowStop.
  std::shared_ptr<HomeLayoutStopHost> _stopHost;
  // Kept so that a new highlight can complete the one before it.
  Tween _playHighlightTween;
  Vec3 _playHighlightRestScale;
};

}  // namespace pondero
