#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cashlink/rules/selection_policy.h"

namespace pondero {

// The home screen's way to the cash link: shown while a provider is offered, with a dot for a new
// offer, and a tap opens that provider's link popup or its reward hub. It hides its button but
// keeps listening, so it sits on the button's parent.
class CashLinkEntryButton final : public Component {
 public:
  static constexpr const char* Placement = "menu_button";

  Ref<Button> button;
  OptionalRef<Object> notificationDot;
  FIELDS(Component, button, notificationDot)

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnClick();

  static bool IsVisibleIn(CashLinkEntryMode mode) { return mode != CashLinkEntryMode::Hidden; }
  static bool ShowsNewOfferAttention(bool visible, CashLinkEntryMode mode) {
    return visible && mode == CashLinkEntryMode::Link;
  }
  const std::optional<std::string>& ProviderId() const { return _providerId; }

 private:
  Task<> RefreshAsync();

  std::optional<std::string> _providerId;
  CashLinkEntryMode _entryMode = CashLinkEntryMode::Hidden;
  bool _refreshInFlight = false, _refreshPending = false;
  Subscription _eligibility;
};

}  // namespace pondero
