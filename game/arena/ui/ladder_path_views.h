/*
 * Declares the ladder of multipliers with its rungs, and the bar of the personal path. Each view
 * is handed a finished model and draws it; the path view also passes taps on its button out
 * through Tapped and remembers the last animation frame it drew.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/arena/ui/board_models.h"
#include "game/arena/ui/reward_views.h"
#include "game/libs/prelude.h"

namespace pondero {

class ZibboArenaLadderRungView final : public Component {
 public:
  Ref<Label> label, currentLabel;
  Ref<Object> currentRoot, passedRoot, separatorRoot;
  FIELDS(Component, label, currentLabel, currentRoot, passedRoot, separatorRoot)

  void Render(const ZibboArenaLadderRungModel& rung, bool hasNext);
};

// The streak's multipliers, the current one marked and those below it passed.
class ZibboArenaLadderView final : public Component {
 public:
  // Stays hidden itself and serves only as the source of the clones.
  Ref<ZibboArenaLadderRungView> rungTemplate;
  Ref<Rect> container;
  FIELDS(Component, rungTemplate, container)

  void Render(const ZibboArenaLadder& rungs);
  // Throws OutOfRangeError outside 0 to ShownCount - 1. Call RebuildLayout first if the rungs have
  // just been rendered.
  Ref<Rect> RungRect(int index) const;
  void RebuildLayout();
  int ShownCount = 0;
  int PooledCount() const { return _rungs.Count(); }

 private:
  List<Ref<ZibboArenaLadderRungView>> _rungs;
};

// The bar towards the next personal reward, with that step's rewards, or the path complete.
class ZibboArenaPathView final : public Component {
 public:
  Ref<Rect> fillRect;
  // The bar's width when its fill is 0.
  float minFillWidth = 0;
  Ref<Label> stepText;
  Ref<Object> nextRewardRoot;
  Ref<ZibboArenaRewardListView> nextRewards;
  Ref<Object> completeRoot;
  Ref<Button> openButton;
  FIELDS(Component, fillRect, minFillWidth, stepText, nextRewardRoot, nextRewards, completeRoot,
         openButton)

  Event<> Tapped;

  void OnCreate() override;
  void Render(const ZibboArenaPathBarModel& bar, bool tappable);
  // Leaves the button as the last Render set it.
  void ShowFrame(const ZibboArenaPathBarFrame& frame);
  void ApplyFill(float fill);

 private:
  // Empty after Render, which makes the next frame count as changed.
  std::optional<ZibboArenaPathBarModel> _shownBar;
  int64_t _shownPoints = 0;
};

}  // namespace pondero
