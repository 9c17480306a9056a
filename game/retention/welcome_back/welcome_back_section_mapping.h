#pragma once

#include "game/retention/welcome_back/welcome_back_record.h"
#include "game/social/cloud/progress_sections.h"

namespace pondero {

enum class WelcomeBackSectionStatus { Empty, Found, Unreadable };

// The record's copy in the cloud progress document is the cloud save's WelcomeBackSection. The
// device's days away, source and cloud mark stay on the device.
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
