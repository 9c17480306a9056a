#pragma once

#include <optional>

#include "engine/base/disposable.h"
#include "game/arena/flow/arena_screens.h"
#include "game/flow/stops/flow_stop_page.h"
#include "game/libs/prelude.h"

namespace pondero {

// What the board's close and main buttons do: inside a stop they leave its page, outside one they
// go back or play. With popups to follow the board, leaving goes home first and waits for them.
class ZibboArenaBoardButtons {
 public:
  ZibboArenaBoardButtons(AsyncFn<> playLevelAsync, AsyncFn<> returnToHostAsync,
                         std::function<Disposable()> holdHost, std::function<bool()> isBoardShown);

  Event<> PageHandedBack;
  bool IsLeaving = false;

  bool IsPageLeftByBoard() const {
    return _page && _page->Exit().has_value() && !_page->IsHandedBack();
  }
  bool ShowsPlayLabel() const;
  bool IsInteractable() const { return !IsLeaving && !IsPageLeftByBoard(); }
  bool IsShownStale() const;

  void Claim(FlowStopPagePtr page, std::shared_ptr<ZibboArenaBoardExit> exit);
  void Drop();
  void SetPage(FlowStopPagePtr page);
  void MarkShown();
  Task<> MainAsync();
  Task<> CloseAsync();

 private:
  FlowStopPagePtr OpenPage() const { return _page && !_page->IsLeft() ? _page : nullptr; }
  Task<> LeaveAsync(FlowStopPagePtr page, FlowStopPageExit exit, AsyncFn<> then);
  Task<bool> ReturnThroughPageAsync(FlowStopPagePtr page,
                                    std::shared_ptr<ZibboArenaBoardExit> exit);
  Task<bool> ReturnWithoutPageAsync(std::shared_ptr<ZibboArenaBoardExit> exit);

  AsyncFn<> _playLevelAsync, _returnToHostAsync;
  std::function<Disposable()> _holdHost;
  std::function<bool()> _isBoardShown;
  FlowStopPagePtr _page;
  std::shared_ptr<ZibboArenaBoardExit> _exit;
  Subscription _handedBack;
  int _claimCount = 0;
  std::optional<bool> _shownPlayLabel, _shownInteractable;
};

}  // namespace pondero
