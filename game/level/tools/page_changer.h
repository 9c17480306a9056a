/*
 * Declares a pager whose direction decides which two of its four buttons count and along which
 * axis the holder slides. Other code can also turn the page with MovePage, under the same limits
 * as a click.
 */
#pragma once

#include "game/level/tools/toucher.h"

namespace pondero {

// Shows one page of a strip, and slides the strip when its buttons are clicked.
class PageChanger : public ToolBase {
 public:
  enum class Direction { Horizontal, Vertical };
  static constexpr float kPageWidth = 5.2f;
  static constexpr float kPageHeight = 5.52f;

  Ref<Object> pagesHolder;
  OptionalRef<Toucher> rightButton, leftButton, upButton, downButton;
  int totalPageCount = 2;
  // Counts from 1; a number outside the strip is clamped to its nearest page.
  int initialPageNo = 1;
  Direction direction = Direction::Horizontal;
  // An overridden size counts only while its flag is set and the strip runs along that axis.
  bool overridePageWidth = false;
  bool overridePageHeight = false;
  float overriddenPageWidth = kPageWidth;
  float overriddenPageHeight = kPageHeight;
  FIELDS(ToolBase, pagesHolder, rightButton, leftButton, upButton, downButton, totalPageCount,
         initialPageNo, direction, overridePageWidth, overridePageHeight, overriddenPageWidth,
         overriddenPageHeight)

  Event<int> onPageChanged;  // when the slide ends

  int CurrentPageNo() const { return _currentPageNo; }
  bool IsPageMoving() const { return _isPageMoving; }
  void MovePage(bool forward);

  void OnLoaded(const DataNode& source) override;
  void OnCreate() override;

 private:
  bool IsVertical() const { return direction == Direction::Vertical; }
  // On a vertical strip, up is forward.
  Ref<Toucher> Forward() const { return IsVertical() ? upButton : rightButton; }
  Ref<Toucher> Backward() const { return IsVertical() ? downButton : leftButton; }
  Vec2 PageStep() const;
  void ShowButtons();

  // During a slide this is already the page being moved to.
  int _currentPageNo = 1;
  bool _isPageMoving = false;
};
ENUM_NAMES(PageChanger::Direction, Horizontal, Vertical)

}  // namespace pondero
