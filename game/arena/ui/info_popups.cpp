/*
 * Runs two popups whose OpenAsync returns a task inside a task: the outer one ends once the popup
 * is shown, the inner one stands for its closing. The info page stays locked until its reveal
 * ends, while the started popup reports whether it was left by the continue button. Both compare
 * session ids, so that work left from an earlier opening does not affect a later one.
 */
#include "engine/base/log.h"
#include "game/arena/ui/popups.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaInfoPopup);
REGISTER_COMPONENT(ZibboArenaStartedPopup);

// The info page.

void ZibboArenaInfoPopup::OnCreate() {
  ZibboArenaPopup::OnCreate();
  On(tapArea->onClick, [this] { Close(); });
}

InfoPageReveal& ZibboArenaInfoPopup::Reveal() {
  if (!_reveal)
    _reveal = std::make_unique<InfoPageReveal>(
        "ZibboArenaInfoPopup", revealSteps, imageRevealDurationSeconds, textRevealDurationSeconds,
        arrowRevealDurationSeconds, revealOverlapRatio, revealStartScale);
  return *_reveal;
}

Task<Task<>> ZibboArenaInfoPopup::OpenAsync(ZibboArenaInfoViewModel model) {
  const Task<> closed = BeginSession();
  const int session = SessionId;
  _isTutorial = model.IsTutorial;
  ladder->Render(model.Ladder);
  // The page is prepared and locked before it is activated, so it does not appear already revealed
  // or closable.
  Reveal().Prepare();
  SetClosable(false, model.IsTutorial);
  co_await SetActivationStateAsync(true);
  // Not awaited: the caller gets the closing task while the reveal is still playing.
  RevealAsync(session, model.IsTutorial);
  co_return closed;
}

Task<> ZibboArenaInfoPopup::RevealAsync(int session, bool tutorial) {
  const Ref<ZibboArenaInfoPopup> self = this;
  try {
    co_await Reveal().PlayAsync();
  } catch (const std::exception& error) {
    Log::Error("{0} failed to reveal its page: {1}", "ZibboArenaInfoPopup", error.what());
    // A failed reveal is completed at once and then falls through to the unlock below, so the
    // player is not stuck on the page.
    if (self) Reveal().Complete();
  }
  // The reference is tested before any member is read, as the popup may be gone after the wait. If
  // session 3's reveal ends when session 4 is open, the ids differ and 4 stays locked.
  if (self && session == SessionId && IsVisible()) SetClosable(true, tutorial);
}

void ZibboArenaInfoPopup::SetClosable(bool canClose, bool tutorial) {
  _canClose = canClose;
  tapArea->interactable = canClose;
  tapToContinueRoot->SetActive(canClose && tutorial);
  tapToCloseRoot->SetActive(canClose && !tutorial);
}

void ZibboArenaInfoPopup::Close() {
  // The back button comes here without passing the tap area, so the lock is checked here too.
  if (!_canClose) return;
  SetClosable(false, _isTutorial);
  if (_reveal) _reveal->Stop();
  SetActivationStateAsync(false);
}

void ZibboArenaInfoPopup::OnDisable() {
  if (_reveal) _reveal->Stop();
  ZibboArenaPopup::OnDisable();
}

// The started popup.

void ZibboArenaStartedPopup::OnCreate() {
  ZibboArenaPopup::OnCreate();
  On(continueButton->onClick, [this] {
    // Noted before hiding starts, because the inner task reads it once the popup has closed. The
    // close button leaves it alone: continued in session 2 and closed in session 3, it still holds
    // 2, and session 3 answers false.
    _continuedSessionId = SessionId;
    SetActivationStateAsync(false);
  });
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

Task<Task<bool>> ZibboArenaStartedPopup::OpenAsync(ZibboArenaStartedViewModel model) {
  const Task<> closed = BeginSession();
  const int session = SessionId;
  countdown->SetTarget(model.CountdownTargetUtc);
  ZibboArenaText::ApplyLines(bodyText, List<LocalizedString>({startedTitle, startedBody}));
  co_await SetActivationStateAsync(true);
  const Ref<ZibboArenaStartedPopup> self = this;
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine. Captures would die with the temporary lambda while the task still waits.
  co_return [](Task<> closed, Ref<ZibboArenaStartedPopup> self, int session) -> Task<bool> {
    co_await closed;
    co_return self && self->_continuedSessionId == session;
  }(closed, self, session);
}

}  // namespace pondero
