#pragma once

#include "engine/scene/scene.h"
#include "game/cashlink/engine/cash_link_host.h"
#include "game/cashlink/ui/cash_link_popup.h"

namespace pondero {

// The manager holds a popup by this; the popup itself belongs to the scene.
class CashLinkPopupHandle final : public ICashLinkUI {
 public:
  explicit CashLinkPopupHandle(Ref<CashLinkPopupBase> popup) : _popup(std::move(popup)) {}
  void Init(const CashLinkPopupContent& content) override;
  Task<> Closed() override;
  Task<> ShowAsync() override;
  Task<bool> HideAsync() override;

 private:
  Ref<CashLinkPopupBase> _popup;
};

// The game's popups for the cash link, made by the UI manager.
class PonderoCashLinkUIHost final : public ICashLinkUIHost {
 public:
  Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole role, std::string providerId) override;
  Task<> OpenAsync(CashLinkUIPtr ui) override;
  Task<> CloseAsync(CashLinkUIPtr ui) override;
  static bool HasPopup(CashLinkUIRole role, const std::string& providerId);
};

// The kit's host, for a game without popups of its own: it places a copy of a provider's template
// under the parent that the "UI.Canvas" port names, sorted above the game's UI.
class TemplateCashLinkUIHost final : public ICashLinkUIHost,
                                     public std::enable_shared_from_this<TemplateCashLinkUIHost> {
 public:
  static constexpr const char* FreeCashProviderId = "freecash";
  static constexpr const char* CoinvaleProviderId = "coinvale";

  std::string freeCashLinkPopup = "content/cash_link/freecash_link";
  std::string freeCashInfoPopup = "content/cash_link/freecash_info";
  std::string coinvaleLinkPopup = "content/cash_link/coinvale_link";
  std::string coinvaleInfoPopup = "content/cash_link/coinvale_info";
  int popupSortingOrder = 100;
  std::string popupSortingLayer;  // empty: the layer of the canvas it is placed in

  Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole role, std::string providerId) override;
  Task<> OpenAsync(CashLinkUIPtr ui) override;
  Task<> CloseAsync(CashLinkUIPtr ui) override;
  // Reports, once each, a declared provider whose templates are not set.
  void WarnIfPrefabsUnassigned(const std::vector<std::string>& providerIds) const;

  // The kit host in use, if the kit's own popups are.
  static std::shared_ptr<TemplateCashLinkUIHost>& Current();

 private:
  const std::string* TemplateFor(CashLinkUIRole role, const std::string& providerId,
                                 const char** field) const;
};

}  // namespace pondero
