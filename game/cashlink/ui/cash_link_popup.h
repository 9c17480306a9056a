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
// info popup (the steps). All four are this class; a table gives each its lines. The game's UI
// manager shows them, or the kit's own host in a game without popups of its own: the panel slides
// down as the popup fades in, it only fades out, and a popup shown over another kit popup sorts
// above it.
class CashLinkPopupBase : public PopupBase {
 public:
  List<Ref<Object>> lines;  // in the order of the popup's table
  List<Ref<CanvasGroup>> revealItems;
  OptionalRef<Object> rewardRow, tryAgainText;
  OptionalRef<Button> ctaButton, closeButton, infoButton, continueButton;
  OptionalRef<Rect> popupHolder;  // unset: the popup's panel
  std::string gameNameHighlight = "D30000";
  float fadeInDuration = 0.2f, fadeOutDuration = 0.2f, slideOffsetY = 150;
  float revealStepSeconds = 0.35f, dismissGraceAfterRevealSeconds = 0.5f;
  bool handleBackKeyItself = true;
  FIELDS(PopupBase, lines, revealItems, rewardRow, tryAgainText, ctaButton, closeButton, infoButton,
         continueButton, popupHolder, gameNameHighlight, fadeInDuration, fadeOutDuration,
         slideOffsetY, revealStepSeconds, dismissGraceAfterRevealSeconds, handleBackKeyItself)

  void OnCreate() override;
  void OnDestroy() override;
  void OnBackButtonSignalReceived() override;

  void Init(const CashLinkPopupContent& content);
  Task<> Closed() const;
  Task<> ShowAsync();
  Task<bool> HideAsync();
  void RequestClose();
  // Closes it now, or right after its show: for its own provider's link, or CloseForCorrectness
  // for any. Neither waits for the rows.
  void CloseOrDefer();
  void CloseForCorrectness() { CloseOrDefer(); }
  void SetTryAgainVisible(bool visible);
  const std::optional<CashLinkPopupContent>& Content() const { return _content; }
  bool DismissLocked() const { return _dismissLocked; }
  bool IsAnimating() const { return _isAnimating; }
  // A popup that the kit's host placed: it loads its info popup there, and goes when hidden.
  void PlacedBy(std::shared_ptr<ICashLinkUIHost> kitHost) { _kitHost = std::move(kitHost); }

  // Sorting of its own canvas, for popups that the kit's host places.
  void SetSortingOrder(int order, std::string layerOverride);
  std::optional<int> SortingOrder() const;
  static int SortingOrderAbove(int hostOrder, const std::vector<int>& openOrders);

  // The kit popups open now, the last shown on top.
  static bool AnyOpen();
  static bool CloseTopMost();
  static void ClearStaticState();

  static std::string GameDisplayName();
  static std::string StyledGameName(const std::string& hexColour);
  // Through the game's texts; a text that cannot be had shows its key.
  static void SetText(const Ref<Object>& label, const std::string& key,
                      const std::vector<std::string>& arguments = {});
  // The show's ease: smoothstep.
  static float ShowProgress(float elapsed, float duration);
  // What the popup does with the answer of its call to action.
  static void ApplyReaction(const OpenLinkResult& result,
                            const std::function<void(bool)>& setTryAgainVisible,
                            const std::function<void()>& close,
                            const std::function<void()>& refreshEntry);

 protected:
  virtual CashLinkUIRole Role() const = 0;
  virtual std::string ProviderId() const = 0;
  Task<> OnUIExitAsync() override;
  void OnVisibilityChanged(bool isVisible) override;
  Task<> PlayDisplayAnimationAsync() override;
  Task<> PlayHideAnimationAsync() override;

 private:
  void ApplyContent(const CashLinkPopupContent& content);
  void ApplySorting();
  void RaiseAboveOpenPopups();
  OptionalRef<Rect> Holder() const;
  Task<> RevealRowsAsync();
  Task<> RaiseCtaAsync();
  Task<> ShowInfoPopupAsync();

  std::optional<CashLinkPopupContent> _content;
  std::optional<TaskSource<>> _closed;
  bool _dismissLocked = false, _closePending = false, _infoOpenInFlight = false;
  bool _isAnimating = false;
  std::optional<Vec2> _restingPosition;
  bool _sortingSet = false;
  int _sortingOrder = 0;
  std::string _sortingLayerOverride;
  Subscription _linked;
  std::shared_ptr<ICashLinkUIHost> _kitHost;
};

// The kit's names for the same popups.
using TemplateCashLinkPopupBase = CashLinkPopupBase;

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
