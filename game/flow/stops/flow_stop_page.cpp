/*
 * Carries the player's way out of a page to the stop, and the stop's answers back to the layout.
 */
#include "game/flow/stops/flow_stop_page.h"

#include <utility>

namespace pondero {

void FlowStopPage::Leave(FlowStopPageExit exit) {
  if (_isLeft) return;
  // Stored before MarkLeft, which can wake a waiting layout. After the stop's own MarkLeft, the
  // exit stays absent.
  _exit = exit;
  MarkLeft();
}

Task<> FlowStopPage::ReturnToHostAsync() {
  if (_isLeft) return {};
  if (!_returnForClosing) _returnForClosing.emplace();
  return _returnForClosing->GetTask();
}

void FlowStopPage::MarkLeft() {
  _isLeft = true;
  CompleteReturnForClosing();
}

void FlowStopPage::CompleteReturnForClosing() {
  if (_returnForClosing) _returnForClosing->TrySetResult();
}

void FlowStopPage::HandBack() {
  if (!std::exchange(_isHandedBack, true)) HandedBack();
}

}  // namespace pondero
