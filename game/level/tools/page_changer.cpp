/*
 * Slides a strip of pages by one page for each accepted move, and keeps the page number between 1
 * and the total. Button clicks and outside callers both go through MovePage, which changes the
 * number at once and leaves the event and the buttons to the end of the slide.
 */
#include "game/level/tools/page_changer.h"

namespace pondero {

REGISTER_COMPONENT(PageChanger);

void PageChanger::OnLoaded(const DataNode& source) {
  // OnCreate and MovePage use both buttons without a check, so the load has to fail here.
  if (!Forward() || !Backward()) source.Fail("PageChanger needs both buttons of its direction");
}

void PageChanger::OnCreate() {
  ToolBase::OnCreate();
  _currentPageNo = Clamp(initialPageNo, 1, totalPageCount);
  // Page 1 lies at the origin; at the default width, page 3 starts at x = -10.4.
  pagesHolder->SetPosition(PageStep() * static_cast<float>(_currentPageNo - 1));
  for (const auto& button : {rightButton, leftButton, upButton, downButton})
    if (button && button != Forward() && button != Backward()) button->Hide();
  ShowButtons();
  On(Forward()->onClick, [this] { MovePage(true); });
  On(Backward()->onClick, [this] { MovePage(false); });
}

void PageChanger::MovePage(bool forward) {
  const int page = _currentPageNo + (forward ? 1 : -1);
  if (!IsActive() || _isPageMoving || page < 1 || page > totalPageCount) return;
  _isPageMoving = true;
  Forward()->Deactivate();
  Backward()->Deactivate();
  _currentPageNo = page;
  MoveBy(pagesHolder, forward ? PageStep() : -PageStep(), 0.5f)
      .SetEase(Ease::Linear)
      .OnComplete([this] {
        // The flag is still set here, so a listener that calls MovePage is refused.
        onPageChanged(_currentPageNo);
        ShowButtons();
        Forward()->Activate();
        Backward()->Activate();
        _isPageMoving = false;
      });
}

// How the holder moves for one page forward.
Vec2 PageChanger::PageStep() const {
  if (IsVertical()) return {0, -(overridePageHeight ? overriddenPageHeight : kPageHeight)};
  return {-(overridePageWidth ? overriddenPageWidth : kPageWidth), 0};
}

void PageChanger::ShowButtons() {
  Backward()->SetActive(_currentPageNo > 1);
  Forward()->SetActive(_currentPageNo < totalPageCount);
}

}  // namespace pondero
