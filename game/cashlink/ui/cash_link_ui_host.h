#pragma once

#include "game/cashlink/engine/cash_link_host.h"

namespace pondero {

// The game's popups for the cash link, made by the UI manager.
class PonderoCashLinkUIHost final : public ICashLinkUIHost {
 public:
  Task<CashLinkUIPtr> LoadAsync(CashLinkUIRole role, std::string providerId) override;
  Task<> OpenAsync(CashLinkUIPtr ui) override;
  Task<> CloseAsync(CashLinkUIPtr ui) override;
  static bool HasPopup(CashLinkUIRole role, const std::string& providerId);
};

}  // namespace pondero
