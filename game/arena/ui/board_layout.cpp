/*
 * Shows the board page and plays its replay, in which the player's own row climbs and the path bar
 * then advances. OpenAsync puts up a loading model and hands back a task for the end of the
 * opening; Render later swaps in the real model for the same SessionId. While _replaying is set,
 * Update drives it and RowShownAt can read rows from it instead of from _shown. EndReplay jumps to
 * the final state, whereas StopReplay only tears the replay down. Both release whoever awaits
 * Render.
 */
#include "game/arena/ui/board_layout.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/text/markup.h"
#include "engine/ui/mirrored.h"
#include "game/arena/ui/arena_popup.h"
#include "game/core/localization/amount_text.h"
#include "game/core/localization/font_localizer.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaBoardRowView);
REGISTER_COMPONENT(ZibboArenaBoardLayout);

namespace {
constexpr auto kOwner = "ZibboArenaBoardLayout";
}

// A row.

void ZibboArenaBoardRowView::OnCreate() {
  On(chestButton->onClick, [this] {
    // Render hides chestRoot on a row without a chest, and a tap there raises nothing.
    if (chestRoot->IsActiveSelf()) ChestTapped(Ref<ZibboArenaBoardRowView>(this));
  });
}

void ZibboArenaBoardRowView::Render(const ZibboArenaBoardRowModel& row,
                                    const std::string& defaultName, bool isChestTappable) {
  // Medal 1 to 3 picks a medal in place of the rank number; 0 shows the number.
  rankText->GetObject()->SetActive(row.Medal == 0);
  rankText->SetText(std::to_string(row.Rank));
  firstMedal->SetActive(row.Medal == 1);
  secondMedal->SetActive(row.Medal == 2);
  thirdMedal->SetActive(row.Medal == 3);
  avatar->ApplyAvatarIndex(row.AvatarIndex);
  youRoot->SetActive(row.ShowsOwnRowLabel);
  nameText->GetObject()->SetActive(!row.ShowsOwnRowLabel);
  // A player's name is their own text, never markup.
  if (!row.ShowsOwnRowLabel) {
    // DisplayName must hold a value when neither ShowsOwnRowLabel nor UsesDefaultName is set, as
    // it is read directly.
    ShowTranslation(nameText->GetObject(),
                    row.UsesDefaultName ? defaultName : EscapeMarkup(*row.DisplayName));
    // A name in Latin letters starts where the row does, at the right in a right-to-left page.
    nameText->rightToLeft = ReadingDirection::IsRightToLeft();
  }
  scoreText->SetText(AmountText(row.Score));
  selfRoot->SetActive(row.IsSelf);
  _rankRewards = row.RankRewards;
  const bool hasChest = row.Chest != ZibboArenaChestTier::None;
  chestRoot->SetActive(hasChest);
  firstChest->SetActive(row.Chest == ZibboArenaChestTier::First);
  secondChest->SetActive(row.Chest == ZibboArenaChestTier::Second);
  thirdChest->SetActive(row.Chest == ZibboArenaChestTier::Third);
  chestButton->interactable = isChestTappable;
  // A chest hides the loose rewards; the layout shows them in its bubble when the chest is tapped.
  rankRewards->GetObject()->SetActive(!hasChest && !row.RankRewards.empty());
  rankRewards->Render(row.RankRewards);
}

// The page.

ZibboArenaBoardButtons& ZibboArenaBoardLayout::Buttons() {
  if (_buttons) return *_buttons;
  _buttons = std::make_unique<ZibboArenaBoardButtons>(
      [] { return PlayReachedLevelAsync(); }, [this] { return NavigateToPreviousLayoutAsync(); },
      [] { return FlowStop::HoldHome(); }, [this] { return IsVisible(); });
  // _buttons is already set, so this call returns it instead of building a second one.
  On(Buttons().PageHandedBack, [this] {
    if (IsVisible()) ApplyButtons();
  });
  return *_buttons;
}

void ZibboArenaBoardLayout::OnCreate() {
  LayoutBase::OnCreate();
  Buttons();
  On(closeButton->onClick, [this] { RouteAsync([this] { return Buttons().CloseAsync(); }); });
  On(mainButton->onClick, [this] { RouteAsync([this] { return Buttons().MainAsync(); }); });
  On(infoButton->onClick, [this] { OpenInfoAsync(); });
  On(path->Tapped, [this] { OpenPersonalRewardsAsync(); });
  On(rows->Scrolled, [this] { bubble->Hide(); });
  On(skipArea->onClick, [this] { EndReplay(); });
  skipArea->GetObject()->SetActive(false);
  bubble->Hide();
}

void ZibboArenaBoardLayout::OnDisable() {
  LayoutBase::OnDisable();
  StopReplay();
  CompleteOpening();
}

void ZibboArenaBoardLayout::OnDestroy() {
  StopReplay();
  CompleteOpening();
}

void ZibboArenaBoardLayout::OnVisibilityChanged(bool isVisible) {
  LayoutBase::OnVisibilityChanged(isVisible);
  if (isVisible) {
    // Forgetting the applied label makes ApplyButtons write the text again on each showing, even
    // if the choice is the same.
    _appliedPlayLabel.reset();
    ApplyButtons();
    MyAdManager::HideBanner();
    return;
  }
  // Dropping raises the claim count, so a leave still running cannot touch the IsLeaving flag of a
  // later opening.
  Buttons().Drop();
  StopReplay();
  CompleteOpening();
  MyAdManager::ShowBanner();
}

Task<> ZibboArenaBoardLayout::PlayReachedLevelAsync() {
  co_await LevelManager::StartReachedLevel(PAGE_ID);
}

void ZibboArenaBoardLayout::BeginOpening() {
  // The earlier opening is completed before its source is replaced. The new SessionId then makes
  // Render ignore models meant for it.
  CompleteOpening();
  _closed.emplace();
  ++SessionId;
}

void ZibboArenaBoardLayout::CompleteOpening() {
  if (_closed) _closed->TrySetResult();
}

// The outer task ends once the page is showing, the inner one when this opening is over.
Task<Task<>> ZibboArenaBoardLayout::OpenAsync(
    ZibboArenaBoardViewModel loading, AsyncFn<ZibboArenaScreenHandle()> openPersonalRewardsAsync,
    std::shared_ptr<ZibboArenaBoardExit> exit) {
  BeginOpening();
  // Taken now because a newer opening may replace _closed while navigation is awaited.
  const Task<> closed = _closed->GetTask();
  // Must come before Apply, since RowShownAt would otherwise prefer the rows of a climb still
  // playing.
  StopReplay();
  _openPersonalRewardsAsync = std::move(openPersonalRewardsAsync);
  Buttons().Claim(FlowStop::ClaimPage(PAGE_ID), std::move(exit));
  Apply(loading, loading.OpeningPath);
  ApplyButtons();
  if (!IsVisible()) co_await NavigateFromActiveLayoutAsync();
  // Navigation can end without this page showing. The claim and the opening are undone before the
  // throw, so no waiter is left behind.
  if (!IsVisible()) {
    Buttons().Drop();
    CompleteOpening();
    throw InvalidOperationError("ZibboArenaBoardLayout could not become the active layout.");
  }
  co_return closed;
}

Task<> ZibboArenaBoardLayout::Render(ZibboArenaBoardViewModel model, int sessionId) {
  // A model that arrives after the page was hidden or reopened is dropped, and the caller gets a
  // finished task.
  if (sessionId != SessionId || !IsVisible()) return {};
  StopReplay();
  if (model.Replay.IsEmpty()) {
    Apply(model, model.Path);
    CenterOwnRow(model);
    return {};
  }
  // The replay state is set before Apply, because Apply binds rows through RowShownAt and they
  // must show the start of the climb.
  _replaying = model;
  _replaySeconds = 0;
  _climbProgress = 0;
  const std::optional<ZibboArenaBoardClimb>& climb = model.Replay.Climb;
  _ownRow = climb ? std::optional(climb->OwnRowAt(0)) : std::nullopt;
  _replayEnded.emplace();
  // The bar starts from OpeningPath; EndReplay applies the final Path.
  Apply(model, model.OpeningPath);
  if (climb)
    rows->BeginMove(model.SelfRowIndex, climb->FromIndex);
  else
    CenterOwnRow(model);
  skipArea->GetObject()->SetActive(true);
  return _replayEnded->GetTask();
}

void ZibboArenaBoardLayout::Apply(const ZibboArenaBoardViewModel& model,
                                  const ZibboArenaPathBarModel& bar) {
  // Stored before the rows are bound, as RowShownAt reads it when no climb is playing.
  _shown = model;
  bubble->Hide();
  countdown->SetTarget(model.CountdownTargetUtc);
  loadingRoot->SetActive(model.IsLoading);
  offlineRoot->SetActive(model.IsOffline);
  ladder->Render(model.Ladder);
  path->Render(bar, true);
  // Resolved once and captured by value, since rows can be bound again after this call returns.
  const std::string defaultName = ZibboArenaText::Resolve(defaultPlayerName, Name());
  rows->Show<ZibboArenaBoardRowView>(
      model.Rows.Count(), [this, defaultName](Ref<ZibboArenaBoardRowView> view, int index) {
        // A view can be bound more than once; without clearing, one tap would run a handler for
        // each binding.
        view->ChestTapped.Clear();
        On(view->ChestTapped, [this](Ref<ZibboArenaBoardRowView> row) {
          bubble->Show(row->Chest(), row->RankRewards());
        });
        view->Render(RowShownAt(index), defaultName, true);
      });
  rows->Pin(model.SelfRowIndex);
}

// During a climb the own row comes from _ownRow and the others are worked out from the place they
// hold at that moment. A replay without a climb uses the shown model as it is.
ZibboArenaBoardRowModel ZibboArenaBoardLayout::RowShownAt(int index) const {
  if (_replaying && _replaying->Replay.Climb) {
    if (index == _replaying->SelfRowIndex && _ownRow) return *_ownRow;
    return _replaying->Replay.Climb->RowAt(index, rows->PlaceOf(index));
  }
  return _shown->Rows[index];
}

void ZibboArenaBoardLayout::CenterOwnRow(const ZibboArenaBoardViewModel& model) {
  // A negative index means the player has no row to center.
  if (model.SelfRowIndex >= 0) rows->ScrollToCenter(model.SelfRowIndex);
}

void ZibboArenaBoardLayout::Update() {
  if (!_replaying) return;
  // Unscaled time keeps the replay running when game time is slowed or paused, and the cap stops
  // one long frame from skipping much of it.
  const float step = std::min(Time::UnscaledDelta(), MAX_FRAME_SECONDS);
  _replaySeconds += step;
  const ZibboArenaBoardReplay& replay = _replaying->Replay;
  // EndReplay empties _replaying, which replay refers into, so nothing may read replay afterwards.
  if (_replaySeconds >= replay.TotalSeconds()) return EndReplay();
  if (replay.Climb) {
    const float p = replay.ClimbProgressAt(_replaySeconds);
    // While progress stands still, the rows are left alone.
    if (std::abs(p - _climbProgress) > 1e-6f) {
      _climbProgress = p;
      const ZibboArenaBoardRowModel own = replay.Climb->OwnRowAt(p);
      // Moving needs no new texts. The row is bound again only when its rank or score changes, say
      // from rank 12 to 11, and _ownRow is stored first because binding reads it.
      const bool changed = !_ownRow || own.Rank != _ownRow->Rank || own.Score != _ownRow->Score;
      _ownRow = own;
      rows->SetMoveProgress(p);
      if (changed) rows->Rebind(_replaying->SelfRowIndex);
    }
  }
  // The bar waits for the climb: if that takes 2 s of a 3 s replay, bar frames are drawn from 2 s
  // on.
  if (!replay.Bar.IsEmpty() && _replaySeconds >= replay.ClimbSeconds())
    path->ShowFrame(replay.BarFrameAt(_replaySeconds));
}

void ZibboArenaBoardLayout::EndReplay() {
  if (!_replaying) return;
  // Moved out and cleared before Apply, so that the rows bind to the final model rather than the
  // replay.
  const ZibboArenaBoardViewModel model = std::move(*_replaying);
  _replaying.reset();
  _ownRow.reset();
  skipArea->GetObject()->SetActive(false);
  if (rows->IsMoving()) rows->EndMove();
  Apply(model, model.Path);
  CenterOwnRow(model);
  // Released last, so the waiter finds the final state in place.
  if (_replayEnded) _replayEnded->TrySetResult();
}

void ZibboArenaBoardLayout::StopReplay() {
  // The scene references are tested because OnDestroy also comes through here, when they may be
  // gone.
  if (_replaying && rows && rows->IsMoving()) rows->EndMove();
  _replaying.reset();
  _ownRow.reset();
  if (skipArea) skipArea->GetObject()->SetActive(false);
  if (_replayEnded) _replayEnded->TrySetResult();
}

void ZibboArenaBoardLayout::ApplyButtons() {
  const bool interactable = Buttons().IsInteractable();
  closeButton->interactable = interactable;
  mainButton->interactable = interactable;
  // The info button also stays off while its own screen is opening, even if the others are enabled
  // again.
  infoButton->interactable = interactable && !_isOpeningInfo;
  const bool play = Buttons().ShowsPlayLabel();
  if (_appliedPlayLabel != play) {
    _appliedPlayLabel = play;
    ZibboArenaText::Apply(mainText, play ? playLabel : continueLabel);
  }
  Buttons().MarkShown();
}

Task<> ZibboArenaBoardLayout::RouteAsync(AsyncFn<> route) {
  // A tap on a button whose look is out of date only redraws it. If it said play but now means
  // continue, the player sees the new label and must tap again.
  if (Buttons().IsShownStale()) {
    ApplyButtons();
    co_return;
  }
  const Ref<ZibboArenaBoardLayout> self = this;
  try {
    // Started first and awaited later, so the redraw between can show the buttons disabled for the
    // leave. Starting it may already have hidden the page, hence the test.
    Task<> leaving = route();
    if (IsVisible()) ApplyButtons();
    co_await leaving;
  } catch (const std::exception& error) {
    Log::Error("{0} failed to leave the board: {1}", kOwner, error.what());
  }
  // The page may have been destroyed during the wait, so self is tested before any member is used.
  if (self && IsVisible()) ApplyButtons();
}

Task<> ZibboArenaBoardLayout::OpenInfoAsync() {
  if (_isOpeningInfo || Buttons().IsLeaving || Buttons().IsPageLeftByBoard()) co_return;
  _isOpeningInfo = true;
  infoButton->interactable = false;
  const Ref<ZibboArenaBoardLayout> self = this;
  try {
    co_await ZibboArenaScreens::Current()->ShowInfoAsync(ZibboArenaScreenHost::Home, {});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to open the info screen: {1}", kOwner, error.what());
  }
  if (!self) co_return;
  _isOpeningInfo = false;
  // Not simply true: a leave may have begun while the info screen was opening.
  infoButton->interactable = Buttons().IsInteractable();
}

Task<> ZibboArenaBoardLayout::OpenPersonalRewardsAsync() {
  // The callback is empty until OpenAsync supplies one, and taps on the path do nothing before
  // then.
  if (_isOpeningPersonalRewards || !_openPersonalRewardsAsync || Buttons().IsLeaving ||
      Buttons().IsPageLeftByBoard())
    co_return;
  _isOpeningPersonalRewards = true;
  const Ref<ZibboArenaBoardLayout> self = this;
  try {
    co_await _openPersonalRewardsAsync();
  } catch (const std::exception& error) {
    Log::Error("{0} failed to open Personal Rewards: {1}", kOwner, error.what());
  }
  // Reached after a failure too, so the path can be tapped again.
  if (self) _isOpeningPersonalRewards = false;
}

}  // namespace pondero
