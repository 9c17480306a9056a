#pragma once

#include "game/retention/welcome_back/welcome_back_record.h"

namespace pondero {

// The record's copy in the cloud progress document. The device's days away, source and cloud mark
// stay on the device.
struct WelcomeBackSection {
  std::optional<std::string> lastActiveUtc;
  int lastActiveLevel = 0;
  std::optional<std::string> lastGiftUtc;
  int lastGiftTier = 0;
  int giftCount = 0;
  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(lastActiveUtc, lastActiveLevel, lastGiftUtc, lastGiftTier, giftCount)

  bool IsEmpty() const { return !lastActiveUtc.has_value(); }
};

enum class WelcomeBackSectionStatus { Empty, Found, Unreadable };

namespace WelcomeBackSectionMapping {
inline constexpr auto SECTION_KEY = "welcomeBackV1";

std::optional<WelcomeBackSection> ToSection(const std::optional<WelcomeBackRecord>& record);
WelcomeBackSectionStatus TryFromSection(const std::optional<WelcomeBackSection>& section,
                                        std::optional<WelcomeBackRecord>& record);
std::optional<WelcomeBackRecord> FromSection(const std::optional<WelcomeBackSection>& section);
// The record to keep after the cloud document is restored onto the device; none clears it.
std::optional<WelcomeBackRecord> Restore(const std::optional<WelcomeBackRecord>& device,
                                         const std::optional<WelcomeBackSection>& cloudSection,
                                         DateTime nowUtc);
}  // namespace WelcomeBackSectionMapping

}  // namespace pondero
