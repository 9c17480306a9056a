/*
 * Declares the home screen's quest entry: the widgets it switches, and the refresh and open tasks
 * that share one gate and three state flags.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/quest/flow/entry_gate.h"
#include "game/quest/ui/countdown_view.h"
#include "game/screens/home/home_side_entry.h"

namespace pondero {

// The quest's icon on the home screen: a level to reach, a join label, the time left or a claim.
class ZibboQuestEntryView final : public Component, public IHomeEntryView {
 public:
  Ref<Button> eventButton;
  Ref<ZibboQuestCountdownView> timerView;
  Ref<Image> labelImage;
  // Keyed by label tone in ColorOf; the closed colour is also the fallback.
  Color closedColor{0.5412f, 0.5412f, 0.702f, 1}, openColor{0.9176f, 0.7137f, 1, 1},
      rewardReadyColor{0.9843f, 0.7255f, 0.0941f, 1};
  Ref<Object> lockIconRoot, levelRoot;
  Ref<Label> levelText;
  LocalizedString levelTemplate;
  Ref<Object> joinRoot, claimRoot, countdownRoot, dotRoot, stepRoot;
  Ref<Label> stepText;
  // Each public field above is listed here and the private state is not, so a new widget belongs
  // in both places.
  FIELDS(Component, eventButton, timerView, labelImage, closedColor, openColor, rewardReadyColor,
         lockIconRoot, levelRoot, levelText, levelTemplate, joinRoot, claimRoot, countdownRoot,
         dotRoot, stepRoot, stepText)

  void Initialize() override;
  // Starts the refresh without waiting, so the caller cannot tell when it ends; RefreshAsync
  // handles its own errors.
  void Refresh() override { RefreshAsync(); }
  Task<> RefreshAsync();
  Task<> OpenEventAsync();
  void Apply(const ZibboQuestEntryViewModel& model);
  void ApplyLabel(const ZibboQuestEntryViewModel& model);
  Color ColorOf(ZibboQuestEntryLabelTone tone) const;

 private:
  Task<ZibboQuestEntryViewModel> EvaluateAsync();

  // Null until Initialize, which must therefore run before EvaluateAsync.
  std::shared_ptr<LevelManagerZibboQuestEntryGate> _gate;
  bool _isInitialized = false, _isRefreshing = false, _refreshQueued = false;
};

}  // namespace pondero
