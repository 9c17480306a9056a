#include "game/cashlink/ui/cash_link_ui_host.h"

#include "engine/base/log.h"
#include "game/cashlink/ui/cash_link_popup.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {
namespace {

// The manager holds a popup by this; the popup itself belongs to the scene.
class PopupHandle final : public ICashLinkUI {
 public:
  explicit PopupHandle(Ref<CashLinkPopupBase> popup) : _popup(std::move(popup)) {}
  void Init(const CashLinkPopupContent& content) override {
    if (_popup) _popup->Init(content);
  }
  Task<> Closed() override { return _popup ? _popup->Closed() : Task<>(); }
  Task<> ShowAsync() override { return _popup ? _popup->ShowAsync() : Task<>(); }
  Task<bool> HideAsync() override {
    if (!_popup) co_return false;
    co_return co_await _popup->HideAsync();
  }

 private:
  Ref<CashLinkPopupBase> _popup;
};

template <class T>
Task<Ref<CashLinkPopupBase>> Load() {
  co_return Ref<CashLinkPopupBase>(co_await UIManager::GetUIAsync<T>());
}

using Loader = Task<Ref<CashLinkPopupBase>> (*)();

Loader LoaderFor(CashLinkUIRole role, const std::string& providerId) {
  const bool link = role == CashLinkUIRole::LinkPopup;
  if (providerId == kCoinvaleId) return link ? Load<CoinvaleLinkPopup> : Load<CoinvaleInfoPopup>;
  if (providerId == kFreeCashId) return link ? Load<FreeCashLinkPopup> : Load<FreeCashInfoPopup>;
  return nullptr;
}

}  // namespace

bool PonderoCashLinkUIHost::HasPopup(CashLinkUIRole role, const std::string& providerId) {
  return LoaderFor(role, providerId) != nullptr;
}

Task<CashLinkUIPtr> PonderoCashLinkUIHost::LoadAsync(CashLinkUIRole role, std::string providerId) {
  const Loader loader = LoaderFor(role, providerId);
  if (!loader) co_return nullptr;
  try {
    const Ref<CashLinkPopupBase> popup = co_await loader();
    if (!popup) co_return nullptr;
    co_return std::make_shared<PopupHandle>(popup);
  } catch (const std::exception& error) {
    Log::Exception(error);
    co_return nullptr;
  }
}

Task<> PonderoCashLinkUIHost::OpenAsync(CashLinkUIPtr ui) { co_await ui->ShowAsync(); }

Task<> PonderoCashLinkUIHost::CloseAsync(CashLinkUIPtr ui) { co_await ui->HideAsync(); }

}  // namespace pondero
