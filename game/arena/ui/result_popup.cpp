/*
 * Shows the end of a match and leads from it to the reward collect page. OpenAsync starts a
 * session and applies a first model, and Render may replace that model later, while the same
 * session is visible. The action button runs ActAsync, which opens the collect page if a claim is
 * owed and then hides the popup. The session number ties these asynchronous steps together, so
 * that work begun for one showing does not touch the next.
 */
#include "engine/base/log.h"
#include "game/arena/ui/arena_format.h"
#include "game/arena/ui/popups.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaResultPopup);

namespace {
constexpr auto kOwner = "ZibboArenaResultPopup";
}

void ZibboArenaResultPopup::OnCreate() {
  ZibboArenaPopup::OnCreate();
  On(actionButton->onClick, [this] { ActAsync(); });
  On(infoButton->onClick, [this] { OpenInfoAsync(infoButton); });
}

// The outer task ends once the popup is shown; the inner one ends when the popup has closed and,
// if a collect page was opened in this session, that page has closed too.
Task<Task<>> ZibboArenaResultPopup::OpenAsync(ZibboArenaResultViewModel loading,
                                              OpenCollect openCollectAsync) {
  const Task<> closed = BeginSession();
  const int session = SessionId;
  _openCollectAsync = std::move(openCollectAsync);
  _collectFailed = false;
  Apply(loading);
  // ActAsync disables the button and leaves it so after a successful run, so a new session has to
  // enable it again.
  actionButton->interactable = true;
  co_await SetActivationStateAsync(true);
  const Ref<ZibboArenaResultPopup> self = this;
  // The lambda takes parameters instead of captures: parameters are copied into the coroutine
  // frame, while captures would die with the temporary lambda at the end of this statement.
  co_return [](Task<> closed, Ref<ZibboArenaResultPopup> self, int session) -> Task<> {
    co_await closed;
    if (self && self->_collectClosed && self->_collectSessionId == session)
      co_await *self->_collectClosed;
  }(closed, self, session);
}

void ZibboArenaResultPopup::Render(ZibboArenaResultViewModel model, int sessionId) {
  // A model that arrives after the popup was closed or reopened is dropped.
  if (sessionId != SessionId || !IsVisible()) return;
  Apply(model);
  if (model.SelfRowIndex >= 0) rows->ScrollToCenter(model.SelfRowIndex);
}

void ZibboArenaResultPopup::Apply(const ZibboArenaResultViewModel& model) {
  _model = model;
  using K = ZibboArenaResultKind;
  pairRankBoxRoot->SetActive(model.Kind == K::RankWithReward);
  singleRankBoxRoot->SetActive(model.Kind == K::RankWithoutReward);
  noRankBoxRoot->SetActive(model.Kind == K::NoRank);
  if (model.Kind != K::NoRank) {
    ShowTranslation(pairRankText->GetObject(), ZibboArenaFormat::Rank(model.Rank));
    ShowTranslation(singleRankText->GetObject(), ZibboArenaFormat::Rank(model.Rank));
  }
  rewardBoxRoot->SetActive(model.Kind == K::RankWithReward);
  firstChest->SetActive(model.Chest == ZibboArenaChestTier::First);
  secondChest->SetActive(model.Chest == ZibboArenaChestTier::Second);
  thirdChest->SetActive(model.Chest == ZibboArenaChestTier::Third);
  // Chest, single reward and list exclude one another for a ranked reward: rank 2 with two lines
  // shows the second chest, rank 5 with one line the single reward, rank 5 with two lines the
  // list.
  singleReward->GetObject()->SetActive(model.SingleReward.has_value());
  if (model.SingleReward) singleReward->Render(*model.SingleReward);
  const bool showsList = model.Kind == K::RankWithReward &&
                         model.Chest == ZibboArenaChestTier::None && !model.SingleReward;
  rewards->GetObject()->SetActive(showsList);
  if (showsList) rewards->Render(model.RankRewardLines);
  path->GetObject()->SetActive(model.Path.has_value());
  if (model.Path) path->Render(*model.Path, false);
  loadingRoot->SetActive(model.IsLoading);
  offlineRoot->SetActive(model.IsOffline);
  const std::string defaultName = ZibboArenaText::Resolve(defaultPlayerName, Name());
  // The row callback captures copies, so it does not depend on the model reference after Apply
  // returns.
  const ZibboArenaBoardRows shown = model.Rows;
  rows->Show<ZibboArenaBoardRowView>(
      shown.Count(), [shown, defaultName](Ref<ZibboArenaBoardRowView> view, int index) {
        view->Render(shown[index], defaultName, false);
      });
  rows->Pin(model.SelfRowIndex);
  claimLabelRoot->SetActive(model.HasClaim());
  continueLabelRoot->SetActive(!model.HasClaim());
}

Task<> ZibboArenaResultPopup::ActAsync() {
  actionButton->interactable = false;
  const int session = SessionId;
  const Ref<ZibboArenaResultPopup> self = this;
  if (_model.HasClaim()) {
    const bool opened = co_await OpenCollectAsync(session);
    // The popup may be gone after the await, so self is tested before a member is read.
    if (!self) co_return;
    if (!opened) {
      // Only the session that failed gets its button back for another try, and the back button is
      // unlocked with it.
      if (session == SessionId) {
        _collectFailed = true;
        actionButton->interactable = true;
      }
      co_return;
    }
  }
  if (self && session == SessionId && IsVisible()) co_await SetActivationStateAsync(false);
}

// Needs a model with a claim, since Collect is dereferenced; ActAsync checks HasClaim first.
Task<bool> ZibboArenaResultPopup::OpenCollectAsync(int session) {
  try {
    const ZibboArenaScreenHandle handle = co_await _openCollectAsync(*_model.Collect);
    if (handle.Opened) {
      // Stored before ActAsync hides the popup, so the inner task of OpenAsync finds it when the
      // popup's close resumes it.
      _collectClosed = handle.Closed;
      _collectSessionId = session;
      co_return true;
    }
    Log::Warning(
        "ZibboArenaResultPopup: the reward collect page did not open; the rewards stay "
        "pending.");
  } catch (const std::exception& error) {
    Log::Error("{0} failed to open the reward collect page: {1}", kOwner, error.what());
  }
  co_return false;
}

// While a claim is owed, the page is left only by collecting it.
void ZibboArenaResultPopup::OnBackButtonSignalReceived() {
  if (!_model.HasClaim() || _collectFailed) SetActivationStateAsync(false);
}

}  // namespace pondero
