#pragma once

#include "game/core/localization/localized_string.h"
#include "game/core/ui/buttons.h"

namespace pondero {

class PrivacyPolicyButton final : public ButtonBase {
  void OnClick() override;
};

class TermsOfServiceButton final : public ButtonBase {
  void OnClick() override;
};

// Begins a mail to the makers, with what they need to know of the device.
class SupportButton final : public ButtonBase {
 public:
  static constexpr std::string_view ADJUST_AD_ID_KEY = "AdjustAdId";

  LocalizedString mailSubjectLocalizedString, mailLocalizedString;
  FIELDS(ButtonBase, mailSubjectLocalizedString, mailLocalizedString)

  // Empty without an address.
  static std::string MailLink(std::string_view address, std::string_view subject,
                              std::string_view body);

 private:
  void OnClick() override;
};

class ShareButton final : public ButtonBase {
 public:
  LocalizedString shareLocalizedString;
  FIELDS(ButtonBase, shareLocalizedString)

 private:
  void OnClick() override;
};

}  // namespace pondero
