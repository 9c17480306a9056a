#pragma once

#include <optional>

#include "engine/async/task_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/arena/ui/board_buttons.h"
#include "game/arena/ui/countdown_view.h"
#include "game/arena/ui/ladder_path_views.h"
#include "game/arena/ui/reward_views.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/layout_base.h"
#include "game/core/ui/widgets/recycled_list.h"
#include "game/libs/prelude.h"
#include "game/social/profile/player_profile_avatar_display.h"

namespace pondero {

// One leaderboard row: the rank or its medal, the avatar, the name, the score and the rank's
// rewards, in a chest for the top three.
class ZibboArenaBoardRowView final : public Component {
 public:
  Ref<Label> rankText;
  Ref<Object> firstMedal, secondMedal, thirdMedal;
  Ref<PlayerProfileAvatarDisplay> avatar;
  Ref<Label> nameText;
  Ref<Object> youRoot;
  Ref<Label> scoreText;
  Ref<Object> selfRoot;
  Ref<ZibboArenaRewardListView> rankRewards;
  Ref<Object> chestRoot, firstChest, secondChest, thirdChest;
  Ref<Button> chestButton;
  FIELDS(Component, rankText, firstMedal, secondMedal, thirdMedal, avatar, nameText, youRoot,
         scoreText, selfRoot, rankRewards, chestRoot, firstChest, secondChest, thirdChest,
         chestButton)

  Event<Ref<ZibboArenaBoardRowView>> ChestTapped;
  const ZibboArenaRewardLines& RankRewards() const { return _rankRewards; }
  Ref<Rect> Chest() const { return Rect::Of(chestRoot); }

  void OnCreate() override;
  void Render(const ZibboArenaBoardRowModel& row, const std::string& defaultName,
              bool isChestTappable);

 private:
  ZibboArenaRewardLines _rankRewards;
};

// The arena's page: the match's board with the player pinned, the multiplier ladder, the path
// bar and the time left. Coming back after a climb, it replays the rise and the bar's filling.
class ZibboArenaBoardLayout final : public LayoutBase {
 public:
  static constexpr auto PAGE_ID = "zibbo_arena_board";
  static constexpr float MAX_FRAME_SECONDS = 0.1f;

  Ref<Button> closeButton, infoButton, mainButton;
  Ref<Label> mainText;
  LocalizedString playLabel, continueLabel;
  Ref<ZibboArenaCountdownView> countdown;
  Ref<Object> loadingRoot, offlineRoot;
  Ref<RecycledList> rows;
  Ref<ZibboArenaLadderView> ladder;
  Ref<ZibboArenaPathView> path;
  Ref<ZibboArenaRewardBubble> bubble;
  Ref<Button> skipArea;
  LocalizedString defaultPlayerName;
  FIELDS(LayoutBase, closeButton, infoButton, mainButton, mainText, playLabel, continueLabel,
         countdown, loadingRoot, offlineRoot, rows, ladder, path, bubble, skipArea,
         defaultPlayerName)

  int SessionId = 0;
  bool IsOpen() const { return IsVisible(); }
  bool IsReplaying() const { return _replaying.has_value(); }

  // The outer task ends once the page is shown; its result ends when this opening does.
  Task<Task<>> OpenAsync(ZibboArenaBoardViewModel loading,
                         AsyncFn<ZibboArenaScreenHandle()> openPersonalRewardsAsync,
                         std::shared_ptr<ZibboArenaBoardExit> exit);
  // Ends at once, or when the replay that it starts has ended. Ignored for another opening.
  Task<> Render(ZibboArenaBoardViewModel model, int sessionId);
  void EndReplay();
  static Task<> PlayReachedLevelAsync();

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnBackButtonSignalReceived() override {
    RouteAsync([this] { return _buttons->CloseAsync(); });
  }
  void Update() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void BeginOpening();
  void CompleteOpening();
  void Apply(const ZibboArenaBoardViewModel& model, const ZibboArenaPathBarModel& bar);
  ZibboArenaBoardRowModel RowShownAt(int index) const;
  void CenterOwnRow(const ZibboArenaBoardViewModel& model);
  void StopReplay();
  void ApplyButtons();
  // Made at creation, or at the first open of a page that has not been shown yet.
  ZibboArenaBoardButtons& Buttons();
  Task<> RouteAsync(AsyncFn<> route);
  Task<> OpenInfoAsync();
  Task<> OpenPersonalRewardsAsync();

  std::unique_ptr<ZibboArenaBoardButtons> _buttons;
  std::optional<TaskSource<>> _closed;
  std::optional<bool> _appliedPlayLabel;
  bool _isOpeningInfo = false, _isOpeningPersonalRewards = false;
  AsyncFn<ZibboArenaScreenHandle()> _openPersonalRewardsAsync;
  std::optional<ZibboArenaBoardViewModel> _shown, _replaying;
  std::optional<TaskSource<>> _replayEnded;
  std::optional<ZibboArenaBoardRowModel> _ownRow;
  float _replaySeconds = 0, _climbProgress = 0;
};

}  // namespace pondero
