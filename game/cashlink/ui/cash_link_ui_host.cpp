/*
 * Supplies the cash link's popups for a role and a provider id in two ways: through the game's UI
 * manager, or as copies of the kit's templates placed under a parent that a port gives. Both wrap
 * the popup in a handle, which is given its content by Init and then opened and closed through the
 * host. A load that cannot be done answers null, so callers have to test the result before use.
 */
#include "game/cashlink/ui/cash_link_ui_host.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {
namespace {

// Turns each popup type's task into one of the same base type, so that the four loaders share one
// function pointer type.
template <class T>
Task<Ref<CashLinkPopupBase>> Load() {
  co_return Ref<CashLinkPopupBase>(co_await UIManager::GetUIAsync<T>());
}

using Loader = Task<Ref<CashLinkPopupBase>> (*)();

// Null for an unknown provider; HasPopup and LoadAsync both ask here, so they agree on what
// exists.
Loader LoaderFor(CashLinkUIRole role, const std::string& providerId) {
  const bool link = role == CashLinkUIRole::LinkPopup;
  if (providerId == kCoinvaleId) return link ? Load<CoinvaleLinkPopup> : Load<CoinvaleInfoPopup>;
  if (providerId == kFreeCashId) return link ? Load<FreeCashLinkPopup> : Load<FreeCashInfoPopup>;
  return nullptr;
}

}  // namespace

// The handle can outlive its popup, which is destroyed after a hide under the kit's host, so the
// reference is tested before use.
void CashLinkPopupHandle::Init(const CashLinkPopupContent& content) {
  if (_popup) _popup->Init(content);
}
Task<> CashLinkPopupHandle::Closed() { return _popup ? _popup->Closed() : Task<>(); }
Task<> CashLinkPopupHandle::ShowAsync() { return _popup ? _popup->ShowAsync() : Task<>(); }
Task<bool> CashLinkPopupHandle::HideAsync() {
  if (!_popup) co_return false;
  co_return co_await _popup->HideAsync();
}

bool PonderoCashLinkUIHost::HasPopup(CashLinkUIRole role, const std::string& providerId) {
  return LoaderFor(role, providerId) != nullptr;
}

Task<CashLinkUIPtr> PonderoCashLinkUIHost::LoadAsync(CashLinkUIRole role, std::string providerId) {
  const Loader loader = LoaderFor(role, providerId);
  if (!loader) co_return nullptr;
  try {
    const Ref<CashLinkPopupBase> popup = co_await loader();
    if (!popup) co_return nullptr;
    co_return std::make_shared<CashLinkPopupHandle>(popup);
  } catch (const std::exception& error) {
    Log::Exception(error);
    co_return nullptr;
  }
}

// Finishes when the popup's rows are out, not when it closes; ui must not be null.
Task<> PonderoCashLinkUIHost::OpenAsync(CashLinkUIPtr ui) { co_await ui->ShowAsync(); }

Task<> PonderoCashLinkUIHost::CloseAsync(CashLinkUIPtr ui) { co_await ui->HideAsync(); }

std::shared_ptr<TemplateCashLinkUIHost>& TemplateCashLinkUIHost::Current() {
  return Global<std::shared_ptr<TemplateCashLinkUIHost>>();
}

// On a match, field receives the member's name for messages; for an unknown provider it is left as
// it was and the answer is null.
const std::string* TemplateCashLinkUIHost::TemplateFor(CashLinkUIRole role,
                                                       const std::string& providerId,
                                                       const char** field) const {
  const bool link = role == CashLinkUIRole::LinkPopup;
  if (providerId == FreeCashProviderId) {
    *field = link ? "freeCashLinkPopup" : "freeCashInfoPopup";
    return link ? &freeCashLinkPopup : &freeCashInfoPopup;
  }
  if (providerId == CoinvaleProviderId) {
    *field = link ? "coinvaleLinkPopup" : "coinvaleInfoPopup";
    return link ? &coinvaleLinkPopup : &coinvaleInfoPopup;
  }
  return nullptr;
}

void TemplateCashLinkUIHost::WarnIfPrefabsUnassigned(
    const std::vector<std::string>& providerIds) const {
  for (const std::string& id : providerIds) {
    for (const CashLinkUIRole role : {CashLinkUIRole::LinkPopup, CashLinkUIRole::InfoPopup}) {
      const char* field = nullptr;
      const std::string* path = TemplateFor(role, id, &field);
      if (path && path->empty())
        SeamWarnings::OnceError(std::string("TemplateCashLinkUIHost.") + field,
                                fmt::format("[CashLink] TemplateCashLinkUIHost: {} is not assigned "
                                            "but '{}' is declared",
                                            field, id));
    }
  }
}

Task<CashLinkUIPtr> TemplateCashLinkUIHost::LoadAsync(CashLinkUIRole role, std::string providerId) {
  const char* field = nullptr;
  const std::string* path = TemplateFor(role, providerId, &field);
  if (!path) co_return nullptr;
  if (path->empty()) {
    SeamWarnings::Once(std::string("TemplateCashLinkUIHost.") + field,
                       fmt::format("[CashLink] TemplateCashLinkUIHost: {} is not assigned", field));
    co_return nullptr;
  }
  Ref<Object> parent;
  try {
    parent = PortSeams::UiCanvas.Value();
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::UiCanvas.Id(), error);
    co_return nullptr;
  }
  if (!parent) {
    // An unfilled port is passed over in silence here; a filled one that answers null is warned
    // about under a key of its own, apart from the one for a throw.
    if (PortSeams::UiCanvas.IsFilled())
      SeamWarnings::Once(
          PortSeams::UiCanvas.Id() + " null",
          "[CashLink] " + PortSeams::UiCanvas.Id() + " answered null: no parent for the popup");
    co_return nullptr;
  }
  try {
    const Ref<Object> copy = Template::Load(*path).Instantiate(parent);
    const Ref<CashLinkPopupBase> popup = copy->Get<CashLinkPopupBase>();
    if (!popup) throw ArgumentError(*path + " holds no cash-link popup");
    // Both calls must come before the show: PlacedBy makes the popup load its info popup here and
    // go when hidden, and without a set order it is not raised above open popups. With the default
    // 100, an info popup over its link popup gets 101. shared_from_this needs this host to be held
    // by a shared_ptr.
    popup->PlacedBy(shared_from_this());
    popup->SetSortingOrder(popupSortingOrder, popupSortingLayer);
    co_return std::make_shared<CashLinkPopupHandle>(popup);
  } catch (const std::exception& error) {
    Log::Exception(error);
    co_return nullptr;
  }
}

Task<> TemplateCashLinkUIHost::OpenAsync(CashLinkUIPtr ui) { co_await ui->ShowAsync(); }

Task<> TemplateCashLinkUIHost::CloseAsync(CashLinkUIPtr ui) { co_await ui->HideAsync(); }

}  // namespace pondero
