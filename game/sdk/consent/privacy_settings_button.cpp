/*
 * Shows a button for the privacy options while TarvoGdprManager reports the Default type, and
 * opens the form on a click. It starts hidden and is judged again when the consent flow has
 * initialized and whenever a known consent is published.
 */
#include "game/sdk/consent/privacy_settings_button.h"

#include "engine/base/seam.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "platform/device.h"

namespace pondero {

std::string_view PrivacySettingsButton::LabelFor(std::string_view language) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"cs", "Vaše volby ochrany soukromí"}, {"fr", "Vos choix de confidentialité"},
      {"de", "Deine Datenschutzoptionen"},   {"id", "Pilihan Privasi Anda"},
      {"it", "Le tue scelte sulla privacy"}, {"pl", "Twoje wybory dotyczące prywatności"},
      {"pt", "Suas opções de privacidade"},  {"ru", "Ваш выбор конфиденциальности"},
      {"es", "Tus opciones de privacidad"},  {"vi", "Lựa chọn quyền riêng tư của bạn"},
  };
  // Codes are compared whole, so "fr" finds the French label, while "fr-CA" or an unlisted
  // language gets the English one.
  for (const auto& [code, label] : kLabels) {
    if (code == language) return label;
  }
  return "Your Privacy Choices";
}

void PrivacySettingsButton::OnCreate() {
  On(Get<Button>()->onClick, &OnClick);
  LocalizeTexts();
  Hide();
  // Both subscriptions are needed: OnConsentKnown stays silent while the region is unknown, and
  // the initialization event does not cover answers that change later.
  TarvoGdprManager::Instance()->SubscribeOnInitialize(*this, [this] { RefreshVisibility(); });
  On(TarvoConsentState::OnConsentKnown, [this] { RefreshVisibility(); });
}

void PrivacySettingsButton::LocalizeTexts() {
  if (!autoLocalization) return;
  const std::string language = Seam<platform::IDevice>().SystemLanguage();
  // Inactive objects are searched too, so a label that is switched off is still found.
  GetInChildren<Label>(Inactive::Include)->SetPlainText(LabelFor(language));
}

void PrivacySettingsButton::RefreshVisibility() {
  const TarvoGdprType type = TarvoGdprManager::GetGdprType();
  const bool isVisible = type == TarvoGdprType::Default;
  Log::Info("[TarvoSdkCheck] Privacy settings button: gdprType={} visible={}", type,
            TrueOrFalse(isVisible));
  SetActive(isVisible);
}

void PrivacySettingsButton::OnClick() {
  // The type is read again at the click, as it may have changed since the last refresh.
  if (TarvoGdprManager::GetGdprType() == TarvoGdprType::Default) {
    TarvoGdprManager::ShowPrivacyOptionsForm();
  }
}

REGISTER_COMPONENT(PrivacySettingsButton);

}  // namespace pondero
