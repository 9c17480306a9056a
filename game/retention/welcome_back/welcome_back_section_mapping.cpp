/*
 * Converts the welcome-back record to and from its cloud section, and merges the two when a cloud
 * save is restored onto a device. Parsing tells an empty section from an unreadable one, and
 * Restore depends on that difference: the first clears the device's record, the second leaves it
 * alone.
 */
#include "game/retention/welcome_back/welcome_back_section_mapping.h"

#include "engine/base/log.h"

namespace pondero::WelcomeBackSectionMapping {

std::optional<WelcomeBackSection> ToSection(const std::optional<WelcomeBackRecord>& record) {
  if (!record) return std::nullopt;
  return WelcomeBackSection{
      .lastActiveUtc = record->LastActiveUtc.WithKind(DateTimeKind::Utc).ToRoundTrip(),
      .lastActiveLevel = record->LastActiveLevel,
      .lastGiftUtc =
          record->LastGiftUtc
              ? std::optional(record->LastGiftUtc->WithKind(DateTimeKind::Utc).ToRoundTrip())
              : std::nullopt,
      .lastGiftTier = record->LastGiftTier,
      .giftCount = record->GiftCount};
}

WelcomeBackSectionStatus TryFromSection(const std::optional<WelcomeBackSection>& section,
                                        std::optional<WelcomeBackRecord>& record) {
  // Cleared first, so the caller holds a record only when the result is Found.
  record.reset();
  if (!section || section->IsEmpty()) return WelcomeBackSectionStatus::Empty;
  const std::optional<DateTime> active = DateTime::TryParseUtc(*section->lastActiveUtc);
  if (!active) {
    Log::Warning("Welcome Back section is unreadable: lastActiveUtc '{}' does not parse.",
                 *section->lastActiveUtc);
    return WelcomeBackSectionStatus::Unreadable;
  }
  std::optional<DateTime> gift;
  if (section->lastGiftUtc) {
    gift = DateTime::TryParseUtc(*section->lastGiftUtc);
    // A bad gift time does not reject the section. Tier and count are kept, so the gift limit
    // still applies while the minimum interval has no date to check.
    if (!gift)
      Log::Warning("Welcome Back section lastGiftUtc '{}' is unreadable; it reads as no gift time.",
                   *section->lastGiftUtc);
  }
  record = WelcomeBackRecord{.LastActiveUtc = *active,
                             .LastActiveLevel = section->lastActiveLevel,
                             .LastGiftUtc = gift,
                             .LastGiftTier = section->lastGiftTier,
                             .GiftCount = section->giftCount};
  return WelcomeBackSectionStatus::Found;
}

std::optional<WelcomeBackRecord> FromSection(const std::optional<WelcomeBackSection>& section) {
  std::optional<WelcomeBackRecord> record;
  return TryFromSection(section, record) == WelcomeBackSectionStatus::Found ? record : std::nullopt;
}

std::optional<WelcomeBackRecord> Restore(const std::optional<WelcomeBackRecord>& device,
                                         const std::optional<WelcomeBackSection>& cloudSection,
                                         DateTime nowUtc) {
  std::optional<WelcomeBackRecord> cloud;
  switch (TryFromSection(cloudSection, cloud)) {
    case WelcomeBackSectionStatus::Empty:
      return std::nullopt;
    case WelcomeBackSectionStatus::Unreadable:
      return device;
    case WelcomeBackSectionStatus::Found:
      break;
  }
  WelcomeBackRecord& r = *cloud;
  if (device && device->LastGiftUtc) {
    // With cloud activity on the 1st and a device gift on the 3rd, activity and gift both move to
    // the 3rd, so the absence before that gift cannot earn another.
    if (*device->LastGiftUtc > r.LastActiveUtc) {
      // A gift on this device after the cloud's last activity.
      r.LastActiveUtc = *device->LastGiftUtc;
      r.LastGiftUtc = device->LastGiftUtc;
      r.LastGiftTier = device->LastGiftTier;
      // The higher count wins, so a restore does not give back gifts already used up.
      r.GiftCount = std::max(r.GiftCount, device->GiftCount);
      r.LastGiftSource = device->LastGiftSource;
      r.LastGiftDaysAway = device->LastGiftDaysAway;
    } else if (r.LastGiftUtc == device->LastGiftUtc) {
      // Both sides hold the same gift, and the section carries neither of these fields, so they
      // are refilled from the device.
      r.LastGiftSource = device->LastGiftSource;
      r.LastGiftDaysAway = device->LastGiftDaysAway;
    }
  }
  // Starts the mark interval afresh; a missing mark would count as due at the next activity.
  r.LastCloudMarkUtc = nowUtc;
  return cloud;
}

}  // namespace pondero::WelcomeBackSectionMapping
