/*
 * Draws the multiplier ladder and the personal path's progress bar. The ladder reuses a growing
 * pool of rungs cloned from a template and gives out their rectangles for others to line up with.
 * The path bar is drawn in two ways: Render sets a resting state in full, and ShowFrame draws one
 * moment of an animation, rewriting text and rewards only when they change. Both go through
 * ApplyFill.
 */
#include "game/arena/ui/ladder_path_views.h"

#include "engine/base/error.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/mirrored.h"
#include "game/arena/ui/arena_format.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaLadderRungView);
REGISTER_COMPONENT(ZibboArenaLadderView);
REGISTER_COMPONENT(ZibboArenaPathView);

void ZibboArenaLadderRungView::Render(const ZibboArenaLadderRungModel& rung, bool hasNext) {
  const std::string text = ZibboArenaFormat::Times(rung.Multiplier);
  // Both labels get the text whatever the rung's state, so neither keeps the text of a ladder
  // shown earlier.
  ShowTranslation(label->GetObject(), text);
  ShowTranslation(currentLabel->GetObject(), text);
  currentRoot->SetActive(rung.IsCurrent);
  passedRoot->SetActive(rung.IsPassed);
  separatorRoot->SetActive(hasNext);
}

void ZibboArenaLadderView::Render(const ZibboArenaLadder& rungs) {
  // The pool only grows. After 5 rungs, a ladder of 3 hides the last two: ShownCount is 3 while
  // PooledCount stays 5.
  ShownCount = rungs.Count();
  rungTemplate->GetObject()->SetActive(false);
  while (_rungs.Count() < rungs.Count()) _rungs.push_back(Clone(rungTemplate, container));
  for (int i = 0; i < _rungs.Count(); ++i) {
    _rungs[i]->GetObject()->SetActive(i < rungs.Count());
    if (i < rungs.Count()) _rungs[i]->Render(rungs[i], i < rungs.Count() - 1);
  }
}

Ref<Rect> ZibboArenaLadderView::RungRect(int index) const {
  // Checked against the rungs shown, not the pool, so a hidden leftover rung is refused as well.
  if (index < 0 || index >= ShownCount) throw OutOfRangeError("index");
  return Rect::Of(_rungs[index]->GetObject());
}

void ZibboArenaLadderView::RebuildLayout() { engine::RebuildLayout(container->GetObject()); }

void ZibboArenaPathView::OnCreate() {
  On(openButton->onClick, [this] { Tapped(); });
}

void ZibboArenaPathView::ApplyFill(float fill) {
  const float f = Clamp01(fill);
  // It fills from the side the page reads from.
  const bool fromRight = ReadingDirection::IsRightToLeft();
  // Only x is changed, so the bar keeps its vertical anchors. A fill of 0.25 spans 0 to 0.25 from
  // the left, or 0.75 to 1 from the right.
  Anchors anchors = fillRect->GetAnchors();
  anchors.min.x = fromRight ? 1 - f : 0;
  anchors.max.x = fromRight ? 1 : f;
  fillRect->SetAnchors(anchors);
  // Stretched across, a negative margin widens it: an empty bar keeps its rounded ends.
  const float widen = -(1 - f) * minFillWidth;
  // The extra width goes to the moving end, and it fades as the bar fills: with a minFillWidth of
  // 40 it is 40 at fill 0, 30 at 0.25 and none at 1.
  fillRect->SetMargins(fromRight ? Margins{{widen, 0}, {0, 0}} : Margins{{0, 0}, {widen, 0}});
}

void ZibboArenaPathView::Render(const ZibboArenaPathBarModel& bar, bool tappable) {
  ApplyFill(bar.Fill);
  stepText->SetText(
      bar.IsComplete ? ""
                     : ZibboArenaFormat::StepProgress(bar.PointsIntoNextStep, bar.NextStepTarget));
  nextRewardRoot->SetActive(!bar.IsComplete);
  nextRewards->Render(bar.NextRewards);
  completeRoot->SetActive(bar.IsComplete);
  openButton->interactable = tappable;
  // Forgetting the last frame makes the next ShowFrame write its text and rewards again, since
  // Render has just replaced them.
  _shownBar.reset();
  // Undoes whatever scale an animation left behind.
  nextRewards->GetObject()->SetScale(1);
}

void ZibboArenaPathView::ShowFrame(const ZibboArenaPathBarFrame& frame) {
  ApplyFill(frame.Fill);
  const bool barChanged = !_shownBar || !(*_shownBar == frame.Bar);
  // Points that move within the same bar change the text alone; the rewards are rendered again
  // only for a different bar.
  if (barChanged || frame.Points != _shownPoints) {
    stepText->SetText(frame.Bar.IsComplete
                          ? ""
                          : ZibboArenaFormat::StepProgress(frame.Points, frame.Bar.NextStepTarget));
    if (barChanged) nextRewards->Render(frame.Bar.NextRewards);
  }
  _shownBar = frame.Bar;
  _shownPoints = frame.Points;
  nextRewardRoot->SetActive(!frame.Bar.IsComplete);
  completeRoot->SetActive(frame.Bar.IsComplete);
  // The two factors are multiplied, so the rewards vanish when either one reaches zero.
  const float s = (1 - ZibboArenaRewardRevealPath::InBack(frame.Pop)) *
                  ZibboArenaRewardRevealPath::OutBack(frame.Appear);
  nextRewards->GetObject()->SetScale({s, s, 1});
}

}  // namespace pondero
