#pragma once

#include <optional>

#include "engine/async/task_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/cashlink/engine/cash_link_host.h"
#include "game/cashlink/engine/open_results.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// What a line of a popup shows besides its own text.
enum class CashLinkLineArgument { None, GameName, StyledName, LinkReward, CashReward };

struct CashLinkLine {
  const char* key;
  CashLinkLineArgument argument = CashLinkLineArgument::None;
};

// The link popup of a provider (its offer, and the button that opens the provider's page) and its
// info popup (the steps). All four are this class; a table gives each its lines.
class CashLinkPopupBase : public PopupBase {
 public:
  static constexpr const char* GameDisplayName = "Pondero";
  static constexpr float revealStepSeconds = 0.35f, dismissGraceAfterRevealSeconds = 0.5f;

  List<Ref<Object>> lines;  // in the order of the popup's table
  List<Ref<CanvasGroup>> revealItems;
  OptionalRef<Object> rewardRow, tryAgainText;
  OptionalRef<Button> ctaButton, closeButton, infoButton, continueButton;
  std::string gameNameHighlight = "D30000";
  FIELDS(PopupBase, lines, revealItems, rewardRow, tryAgainText, ctaButton, closeButton, infoButton,
         continueButton, gameNameHighlight)

  void OnCreate() override;
  void OnDestroy() override;
  void OnBackButtonSignalReceived() override;

  void Init(const CashLinkPopupContent& content);
  Task<> Closed() const;
  Task<> ShowAsync();
  Task<bool> HideAsync();
  void RequestClose();
  void CloseOrDefer();
  void SetTryAgainVisible(bool visible);
  const std::optional<CashLinkPopupContent>& Content() const { return _content; }
  bool DismissLocked() const { return _dismissLocked; }

  static std::string StyledGameName(const std::string& hexColour);
  // What the popup does with the answer of its call to action.
  static void ApplyReaction(const OpenLinkResult& result,
                            const std::function<void(bool)>& setTryAgainVisible,
                            const std::function<void()>& close,
                            const std::function<void()>& refreshEntry);

 protected:
  virtual CashLinkUIRole Role() const = 0;
  virtual std::string ProviderId() const = 0;
  Task<> OnUIExitAsync() override;

 private:
  void ApplyContent(const CashLinkPopupContent& content);
  Task<> RevealRowsAsync();
  Task<> RaiseCtaAsync();
  Task<> ShowInfoPopupAsync();

  std::optional<CashLinkPopupContent> _content;
  std::optional<TaskSource<>> _closed;
  bool _dismissLocked = false, _closePending = false, _infoOpenInFlight = false;
  Subscription _linked;
};

template <CashLinkUIRole TheRole, const char* TheProvider>
class CashLinkPopupOf : public CashLinkPopupBase {
 protected:
  CashLinkUIRole Role() const final { return TheRole; }
  std::string ProviderId() const final { return TheProvider; }
};

inline constexpr char kCoinvaleId[] = "coinvale";
inline constexpr char kFreeCashId[] = "freecash";

class CoinvaleLinkPopup final : public CashLinkPopupOf<CashLinkUIRole::LinkPopup, kCoinvaleId> {};
class CoinvaleInfoPopup final : public CashLinkPopupOf<CashLinkUIRole::InfoPopup, kCoinvaleId> {};
class FreeCashLinkPopup final : public CashLinkPopupOf<CashLinkUIRole::LinkPopup, kFreeCashId> {};
class FreeCashInfoPopup final : public CashLinkPopupOf<CashLinkUIRole::InfoPopup, kFreeCashId> {};

// The lines of each popup, in order.
const std::vector<CashLinkLine>& CashLinkPopupLines(CashLinkUIRole role,
                                                    const std::string& provider);

}  // namespace pondero
