#include "game/cashlink/ui/cash_link_popup.h"

#include "engine/async/wait.h"
#include "engine/base/strings.h"
#include "engine/text/markup.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {
namespace {

using enum CashLinkLineArgument;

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

void CashLinkPopupBase::OnCreate() {
  PopupBase::OnCreate();
  if (ctaButton) On(ctaButton->onClick, [this] { Run([this] { return RaiseCtaAsync(); }); });
  if (closeButton) On(closeButton->onClick, [this] { RequestClose(); });
  if (continueButton) On(continueButton->onClick, [this] { RequestClose(); });
  if (infoButton) On(infoButton->onClick, [this] { Run([this] { return ShowInfoPopupAsync(); }); });
}

void CashLinkPopupBase::OnDestroy() {
  if (_closed) _closed->TrySetResult();
  _linked.Cancel();
}

void CashLinkPopupBase::Init(const CashLinkPopupContent& content) {
  _content = content;
  _closed.emplace(Resume::Deferred);
  _closePending = false;
  SetTryAgainVisible(false);
  for (const Ref<CanvasGroup>& row : revealItems) row->alpha = 0;
  _dismissLocked = !revealItems.empty();
  _linked.Cancel();
  _linked = On(CashLinkManager::OnLinkedStateChanged(), [this](std::string providerId) {
    if (_content && providerId == _content->ProviderId) CloseOrDefer();
  });
  ApplyContent(content);
}

void CashLinkPopupBase::ApplyContent(const CashLinkPopupContent& content) {
  if (rewardRow) rewardRow->SetActive(content.RewardWillBeGranted);
  const std::vector<CashLinkLine>& table = CashLinkPopupLines(Role(), ProviderId());
  for (size_t i = 0; i < table.size() && i < lines.size(); ++i) {
    const CashLinkLine& line = table[i];
    switch (line.argument) {
      case None:
        Localize(lines[i], line.key);
        break;
      case GameName:
        Localize(lines[i], line.key, GameDisplayName);
        break;
      case StyledName:
        Localize(lines[i], line.key, StyledGameName(gameNameHighlight));
        break;
      case LinkReward:
        Localize(lines[i], line.key, content.LinkReward);
        break;
      // Remote text: shown letter for letter.
      case CashReward:
        Localize(lines[i], line.key, EscapeMarkup(content.CashReward));
        break;
    }
  }
}

std::string CashLinkPopupBase::StyledGameName(const std::string& hexColour) {
  return "<nobr><b><color=#" + ToUpper(hexColour) + ">" + std::string(GameDisplayName) +
         "</color></b></nobr>";
}

Task<> CashLinkPopupBase::Closed() const {
  if (!_closed) co_return;
  co_await _closed->GetTask();
}

Task<> CashLinkPopupBase::ShowAsync() {
  co_await SetActivationStateAsync(true);
  if (!IsAlive() || !IsVisible()) co_return;
  if (std::exchange(_closePending, false)) {
    co_await HideAsync();
    co_return;
  }
  if (_dismissLocked) co_await RevealRowsAsync();
}

Task<> CashLinkPopupBase::RevealRowsAsync() {
  for (size_t i = 0; i < revealItems.size(); ++i) {
    if (i > 0) co_await DelayRealtime(revealStepSeconds);
    if (!IsAlive() || !IsVisible()) co_return;
    revealItems[i]->alpha = 1;
  }
  co_await DelayRealtime(dismissGraceAfterRevealSeconds);
  if (IsAlive() && IsVisible()) _dismissLocked = false;
}

Task<bool> CashLinkPopupBase::HideAsync() {
  if (!IsVisible()) co_return false;
  co_await SetActivationStateAsync(false);
  co_return true;
}

Task<> CashLinkPopupBase::OnUIExitAsync() {
  co_await PopupBase::OnUIExitAsync();
  if (_closed) _closed->TrySetResult();
}

void CashLinkPopupBase::RequestClose() {
  if (!_dismissLocked) Run([this] { return HideAsync(); });
}

void CashLinkPopupBase::OnBackButtonSignalReceived() {
  if (!_dismissLocked) PopupBase::OnBackButtonSignalReceived();
}

void CashLinkPopupBase::CloseOrDefer() {
  if (IsVisible() && !_closePending) {
    Run([this] { return HideAsync(); });
  } else {
    _closePending = true;
  }
}

void CashLinkPopupBase::SetTryAgainVisible(bool visible) {
  if (tryAgainText) tryAgainText->SetActive(visible);
}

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
  if (!IsAlive() || !IsVisible()) co_return;
  ApplyReaction(
      result, [this](bool visible) { SetTryAgainVisible(visible); }, [this] { CloseOrDefer(); },
      [] { CashLinkManager::RefreshEligibility(); });
}

Task<> CashLinkPopupBase::ShowInfoPopupAsync() {
  if (_infoOpenInFlight || !_content) co_return;
  _infoOpenInFlight = true;
  const CashLinkPopupContent content = *_content;
  try {
    Ref<CashLinkPopupBase> info;
    if (ProviderId() == kCoinvaleId) {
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
