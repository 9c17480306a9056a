/*
 * Fills, shows, stacks and closes the cash link popups, and turns the answer to a tap on the call
 * to action into what the popup does next. Init comes before ShowAsync: it stores the content,
 * locks dismissal while rows wait and listens for the provider's link. ShowAsync runs the
 * activation, then reveals the rows. Visible popups sit in one global list that gives the topmost
 * popup and the sorting of the next. Waiters on Closed resume when the popup has exited or is
 * destroyed.
 */
#include "game/cashlink/ui/cash_link_popup.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/text/markup.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {
namespace {

using enum CashLinkLineArgument;

// Entry i fills lines[i] of the popup, so an entry inserted in the middle moves each later text to
// another label.
const std::vector<CashLinkLine> kCoinvaleInfo{{"cash_link_info_title"},
                                              {"cash_link_cvle_info_step_1"},
                                              {"cash_link_info_step_register", GameName},
                                              {"cash_link_cvle_info_step_3"},
                                              {"cash_link_info_tap_to_continue"}};
const std::vector<CashLinkLine> kFreeCashInfo{{"cash_link_info_title"},
                                              {"cash_link_info_step_register", GameName},
                                              {"cash_link_fc_info_step_2", CashReward},
                                              {"cash_link_fc_info_step_3"},
                                              {"cash_link_info_tap_to_continue"}};
const std::vector<CashLinkLine> kCoinvaleLink{{"cash_link_popup_title"},
                                              {"cash_link_cvle_description", StyledName},
                                              {"cash_link_popup_reward_line_1", LinkReward},
                                              {"cash_link_popup_reward_line_2"},
                                              {"cash_link_cvle_popup_reward_line_3"},
                                              {"cash_link_cvle_cta"}};
const std::vector<CashLinkLine> kFreeCashLink{{"cash_link_popup_title"},
                                              {"cash_link_fc_description", StyledName},
                                              {"cash_link_popup_reward_line_1", LinkReward},
                                              {"cash_link_popup_reward_line_2"},
                                              {"cash_link_popup_reward_line_3", CashReward},
                                              {"cash_link_fc_cta"},
                                              {"cash_link_social_proof"}};

}  // namespace

// Only Coinvale's id is tested; a different provider id gets the FreeCash tables.
const std::vector<CashLinkLine>& CashLinkPopupLines(CashLinkUIRole role,
                                                    const std::string& provider) {
  const bool link = role == CashLinkUIRole::LinkPopup;
  if (provider == kCoinvaleId) return link ? kCoinvaleLink : kCoinvaleInfo;
  return link ? kFreeCashLink : kFreeCashInfo;
}

REGISTER_COMPONENT(CoinvaleLinkPopup);
REGISTER_COMPONENT(CoinvaleInfoPopup);
REGISTER_COMPONENT(FreeCashLinkPopup);
REGISTER_COMPONENT(FreeCashInfoPopup);

namespace {

// The popups open now, in the order they were shown.
struct OpenPopups {
  List<Ref<CashLinkPopupBase>> list;
};

List<Ref<CashLinkPopupBase>>& Open() { return Global<OpenPopups>().list; }

// Also forgets those that are gone.
void Forget(const CashLinkPopupBase* popup) {
  std::erase_if(Open(), [popup](const Ref<CashLinkPopupBase>& open) {
    return !open || (popup && open == popup);
  });
}

}  // namespace

// Connects the buttons that the role uses; an unassigned one costs a warning and the rest still
// work.
void CashLinkPopupBase::OnCreate() {
  PopupBase::OnCreate();
  const auto connect = [this](const OptionalRef<Button>& button, const char* field, auto handler) {
    if (button) {
      On(button->onClick, handler);
    } else {
      Log::Warning("[CashLink] {}: {} is not assigned.", TypeName(typeid(*this)), field);
    }
  };
  if (Role() == CashLinkUIRole::LinkPopup) {
    connect(ctaButton, "ctaButton", [this] { Run([this] { return RaiseCtaAsync(); }); });
    connect(closeButton, "closeButton", [this] { RequestClose(); });
    connect(infoButton, "infoButton", [this] { Run([this] { return ShowInfoPopupAsync(); }); });
  } else {
    connect(continueButton, "continueButton", [this] { RequestClose(); });
  }
}

// Releases waiters on Closed when the popup is destroyed without a finished exit; TrySetResult
// allows for OnUIExitAsync having done so already.
void CashLinkPopupBase::OnDestroy() {
  Forget(this);
  if (_closed) _closed->TrySetResult();
  _linked.Cancel();
}

void CashLinkPopupBase::ClearStaticState() { Open().clear(); }

bool CashLinkPopupBase::AnyOpen() {
  Forget(nullptr);
  return !Open().empty();
}

// True means that a popup was open, not that it closed: a dismiss-locked one stays, and the hide
// is started without being awaited.
bool CashLinkPopupBase::CloseTopMost() {
  if (!AnyOpen()) return false;
  const Ref<CashLinkPopupBase> top = Open().back();
  if (!top->_dismissLocked) top->Run([top] { return top->HideAsync(); });
  return true;
}

// Clears what an earlier show left and makes a new source for Closed, so Closed has to be asked
// for after Init.
void CashLinkPopupBase::Init(const CashLinkPopupContent& content) {
  _content = content;
  _closed.emplace(Resume::Deferred);
  _closePending = false;
  SetTryAgainVisible(false);
  for (const Ref<CanvasGroup>& row : revealItems) row->alpha = 0;
  // With rows, RevealRowsAsync unlocks it at its end; without rows that method returns at once, so
  // the lock must not be set.
  _dismissLocked = !revealItems.empty();
  _linked.Cancel();
  _linked = On(CashLinkManager::OnLinkedStateChanged(), [this](std::string providerId) {
    if (_content && providerId == _content->ProviderId) CloseOrDefer();
  });
  ApplyContent(content);
}

// Pairs entries with labels by position and stops at the shorter list: seven entries with six
// labels leave the last text out.
void CashLinkPopupBase::ApplyContent(const CashLinkPopupContent& content) {
  if (rewardRow) rewardRow->SetActive(content.RewardWillBeGranted);
  const std::vector<CashLinkLine>& table = CashLinkPopupLines(Role(), ProviderId());
  for (size_t i = 0; i < table.size() && i < lines.size(); ++i) {
    const CashLinkLine& line = table[i];
    switch (line.argument) {
      case None:
        SetText(lines[i], line.key);
        break;
      case GameName:
        // Escaped here, while StyledGameName escapes the name itself; escaping its result would
        // spoil its own markup.
        SetText(lines[i], line.key, {EscapeMarkup(GameDisplayName())});
        break;
      case StyledName:
        SetText(lines[i], line.key, {StyledGameName(gameNameHighlight)});
        break;
      case LinkReward:
        SetText(lines[i], line.key, {std::to_string(content.LinkReward)});
        break;
      // Remote text: shown letter for letter.
      case CashReward:
        SetText(lines[i], line.key, {EscapeMarkup(content.CashReward)});
        break;
    }
  }
}

// If the port throws, the label gets the key's translation without the arguments, and the error is
// reported under the port's id.
void CashLinkPopupBase::SetText(const Ref<Object>& label, const std::string& key,
                                const std::vector<std::string>& arguments) {
  try {
    PortSeams::L10nSetText.Value(label, key, arguments);
  } catch (const std::exception& error) {
    ShowTranslation(label, key);
    SeamWarnings::Once(PortSeams::L10nSetText.Id(), error);
  }
}

std::string CashLinkPopupBase::GameDisplayName() {
  try {
    return PortSeams::L10nGameName.Value();
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::L10nGameName.Id(), error);
    return "Pondero";  // the product's own name
  }
}

std::string CashLinkPopupBase::StyledGameName(const std::string& hexColour) {
  return "<nobr><b><color=#" + ToUpper(hexColour) + ">" + EscapeMarkup(GameDisplayName()) +
         "</color></b></nobr>";
}

// Completes at once if Init has never run.
Task<> CashLinkPopupBase::Closed() const {
  if (!_closed) co_return;
  co_await _closed->GetTask();
}

// Normally finishes only when the rows are out and dismissal is unlocked. A call during an
// animation or while visible does nothing.
Task<> CashLinkPopupBase::ShowAsync() {
  if (_isAnimating || IsVisible()) co_return;
  _isAnimating = true;
  try {
    co_await SetActivationStateAsync(true);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  // Cleared even after a failed activation, since a set flag would block each later show and hide.
  // It must also be false before the HideAsync below, which refuses while it is set.
  _isAnimating = false;
  if (!IsAlive() || !IsVisible()) co_return;
  // A link made while it came in closes it before its rows.
  if (std::exchange(_closePending, false)) {
    co_await HideAsync();
    co_return;
  }
  co_await RevealRowsAsync();
}

// At 0.05 of 0.2 seconds p is 0.25 and the result 0.0625 * 2.5 = 0.15625. A duration of zero or
// less gives 1, which ends the animation in its first pass.
float CashLinkPopupBase::ShowProgress(float elapsed, float duration) {
  if (duration <= 0) return 1;
  const float p = std::clamp(elapsed / duration, 0.f, 1.f);
  return p * p * (3 - 2 * p);
}

OptionalRef<Rect> CashLinkPopupBase::Holder() const {
  return popupHolder ? popupHolder : DisplayStateChangeAnimContainer;
}

// The panel comes down from slideOffsetY above its place as the popup fades in, on unscaled time,
// since the popup pauses the game.
Task<> CashLinkPopupBase::PlayDisplayAnimationAsync() {
  const OptionalRef<Rect> panel = Holder();
  // Read once and kept: if a show stops midway, the panel is off its place, and reading it again
  // would make that its place.
  if (!_restingPosition) _restingPosition = panel ? panel->AnchoredPosition() : Vec2();
  const Vec2 start = *_restingPosition, from = start + Vec2(0, slideOffsetY);
  const float duration = std::max(0.f, fadeInDuration);
  // The first pass sets the start before a frame is awaited. At p 0.15625 an offset of 150 leaves
  // the panel about 126.6 above its place.
  for (float elapsed = 0;; elapsed += Time::UnscaledDelta()) {
    const float p = ShowProgress(elapsed, duration);
    GetCanvasGroup()->alpha = p;
    if (panel) panel->SetAnchoredPosition(from + (start - from) * p);
    if (p >= 1) co_return;
    co_await NextFrame();
    if (!IsAlive()) co_return;
  }
}

Task<> CashLinkPopupBase::PlayHideAnimationAsync() {
  const float duration = std::max(0.f, fadeOutDuration);
  for (float elapsed = 0;; elapsed += Time::UnscaledDelta()) {
    const float p = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1;
    GetCanvasGroup()->alpha = 1 - p;
    if (p >= 1) co_return;
    co_await NextFrame();
    if (!IsAlive()) co_return;
  }
}

// The first row shows at once. With three rows and the default times they appear at 0, 0.35 and
// 0.7 seconds, and dismissal unlocks at about 1.2.
Task<> CashLinkPopupBase::RevealRowsAsync() {
  if (revealItems.empty()) co_return;
  for (size_t i = 0; i < revealItems.size(); ++i) {
    if (i > 0) co_await DelayRealtime(revealStepSeconds);
    if (!IsAlive() || !IsVisible()) co_return;
    revealItems[i]->alpha = 1;
  }
  co_await DelayRealtime(dismissGraceAfterRevealSeconds);
  if (IsAlive()) _dismissLocked = false;
}

// False means that nothing was done: an animation was running or the popup was not visible.
Task<bool> CashLinkPopupBase::HideAsync() {
  if (_isAnimating || !IsVisible()) co_return false;
  _isAnimating = true;
  try {
    co_await SetActivationStateAsync(false);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  _isAnimating = false;
  // The kit host makes a fresh copy for each load, so the popup goes after its hide; the UI
  // manager's popups are left alone.
  if (_kitHost && IsAlive()) Destroy(GetObject());
  co_return true;
}

Task<> CashLinkPopupBase::OnUIExitAsync() {
  co_await PopupBase::OnUIExitAsync();
  if (_closed) _closed->TrySetResult();
}

void CashLinkPopupBase::OnVisibilityChanged(bool isVisible) {
  // Removed in both cases, so a popup shown again moves to the end and is not listed twice.
  Forget(this);
  if (!isVisible) return;
  RaiseAboveOpenPopups();
  Open().push_back(Ref<CashLinkPopupBase>(this));
}

void CashLinkPopupBase::RequestClose() {
  if (!_dismissLocked) Run([this] { return HideAsync(); });
}

void CashLinkPopupBase::OnBackButtonSignalReceived() {
  if (handleBackKeyItself) RequestClose();
}

// Ignores the dismissal lock. During an animation HideAsync would refuse, so the wish is kept for
// ShowAsync, which takes it up after the activation.
void CashLinkPopupBase::CloseOrDefer() {
  if (IsVisible() && !_isAnimating) {
    Run([this] { return HideAsync(); });
  } else {
    _closePending = true;
  }
}

void CashLinkPopupBase::SetTryAgainVisible(bool visible) {
  if (tryAgainText) tryAgainText->SetActive(visible);
}

void CashLinkPopupBase::SetSortingOrder(int order, std::string layerOverride) {
  if (!GetCanvas()) return;
  _sortingOrder = order;
  _sortingLayerOverride = std::move(layerOverride);
  _sortingSet = true;
  ApplySorting();
}

std::optional<int> CashLinkPopupBase::SortingOrder() const {
  return _sortingSet ? std::optional(_sortingOrder) : std::nullopt;
}

// Never below the host's order: 100 with open orders 100 and 101 gives 102, and 100 with 40 stays
// 100.
int CashLinkPopupBase::SortingOrderAbove(int hostOrder, const std::vector<int>& openOrders) {
  int order = hostOrder;
  for (const int open : openOrders) order = std::max(order, open + 1);
  return order;
}

void CashLinkPopupBase::ApplySorting() {
  const Ref<Canvas>& canvas = GetCanvas();
  if (!_sortingSet || !canvas) return;
  if (!_sortingLayerOverride.empty()) {
    canvas->sortingLayer = SortingLayer(_sortingLayerOverride);
  } else {
    // Without an override the layer comes from the outermost canvas above; the walk starts at the
    // parent to leave out the popup's own canvas.
    for (Ref<Object> above = GetObject()->Parent(); above; above = above->Parent()) {
      if (const Ref<Canvas> outer = above->Get<Canvas>(); outer && outer->IsOutermost())
        canvas->sortingLayer = outer->sortingLayer;
    }
  }
  canvas->order = _sortingOrder;
}

void CashLinkPopupBase::RaiseAboveOpenPopups() {
  if (!_sortingSet) return;
  std::vector<int> orders;
  for (const Ref<CashLinkPopupBase>& open : Open())
    if (open && !(open == this) && open->SortingOrder()) orders.push_back(*open->SortingOrder());
  _sortingOrder = SortingOrderAbove(_sortingOrder, orders);
  ApplySorting();
}

// Takes its effects as callbacks and touches no popup itself. An opened link leaves the popup up
// and only clears the try-again text.
void CashLinkPopupBase::ApplyReaction(const OpenLinkResult& result,
                                      const std::function<void(bool)>& setTryAgainVisible,
                                      const std::function<void()>& close,
                                      const std::function<void()>& refreshEntry) {
  if (result.Opened) return setTryAgainVisible(false);
  switch (CashLinkOpenResults::ReactionFor(result.FailureReason)) {
    case CashLinkOpenReaction::CloseAndRefreshEntry:
      setTryAgainVisible(false);
      close();
      refreshEntry();
      break;
    case CashLinkOpenReaction::StayAndSayTryAgain:
      setTryAgainVisible(true);
      break;
    // Nothing closes here; the subscription made in Init closes the popup when the link is
    // reported.
    case CashLinkOpenReaction::CloseWhenLinked:
      setTryAgainVisible(false);
      break;
    case CashLinkOpenReaction::None:
      break;
  }
}

Task<> CashLinkPopupBase::RaiseCtaAsync() {
  if (!_content) co_return;
  const OpenLinkResult result =
      co_await CashLinkManager::OpenLinkAsync(_content->ProviderId, _content->Placement);
  // The popup may have been closed or destroyed while the answer was on its way; the answer is
  // then dropped.
  if (!IsAlive() || !IsVisible()) co_return;
  ApplyReaction(
      result, [this](bool visible) { SetTryAgainVisible(visible); }, [this] { CloseOrDefer(); },
      [] { CashLinkManager::RefreshEligibility(); });
}

// A second tap is ignored until the first info popup has finished its show or failed to load.
Task<> CashLinkPopupBase::ShowInfoPopupAsync() {
  if (_infoOpenInFlight || !_content) co_return;
  _infoOpenInFlight = true;
  // Copied because Init may replace _content while the load is awaited.
  const CashLinkPopupContent content = *_content;
  try {
    Ref<CashLinkPopupBase> info;
    if (_kitHost) {
      // Placed by the kit's host: the info popup comes from it too, and stacks above this one.
      if (const CashLinkUIPtr ui =
              co_await _kitHost->LoadAsync(CashLinkUIRole::InfoPopup, ProviderId())) {
        ui->Init(content);
        co_await ui->ShowAsync();
      }
    } else if (ProviderId() == kCoinvaleId) {
      info = co_await UIManager::GetUIAsync<CoinvaleInfoPopup>();
    } else {
      info = co_await UIManager::GetUIAsync<FreeCashInfoPopup>();
    }
    if (info) {
      info->Init(content);
      co_await info->ShowAsync();
    }
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  _infoOpenInFlight = false;
}

}  // namespace pondero
