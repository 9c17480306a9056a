/*
 * Builds the parameters of the welcome-back analytics event, either from separate values or from a
 * stored record's last gift. BuildFromRecord turns the record's source text back into its enum
 * through ParseRecordSource and leaves the rest to Build.
 */
#include "game/retention/welcome_back/welcome_back_analytics.h"

namespace pondero::WelcomeBackAnalytics {

EventParameters Build(std::string_view state, int tier, int daysAway, int levelNo,
                      std::optional<WelcomeBackRecordSource> source,
                      std::optional<WelcomeBackSkipReason> reason) {
  // Missing values are sent as "unknown", which keeps these five parameters present in each event.
  // The level is padded to four digits: 7 becomes "0007".
  EventParameters parameters{
      {"state", state.empty() ? "unknown" : std::string(state)},
      {"tier", tier},
      {"days_away", daysAway},
      {"level_no", fmt::format("{:04}", levelNo)},
      {"record_source", source ? std::string(SourceText(*source)) : "unknown"}};
  if (reason) parameters.emplace_back("reason", std::string(ReasonText(*reason)));
  return parameters;
}

EventParameters BuildFromRecord(std::string_view state,
                                const std::optional<WelcomeBackRecord>& record, int levelNo) {
  // Without a record, tier and days away go out as 0.
  if (!record) return Build(state, 0, 0, levelNo, std::nullopt, std::nullopt);
  return Build(state, record->LastGiftTier, record->LastGiftDaysAway, levelNo,
               ParseRecordSource(record->LastGiftSource), std::nullopt);
}

// An empty optional equals none of the texts, so missing and unfamiliar sources both end as
// nullopt.
std::optional<WelcomeBackRecordSource> ParseRecordSource(const std::optional<std::string>& text) {
  if (text == SOURCE_LOCAL) return WelcomeBackRecordSource::Local;
  if (text == SOURCE_CLOUD) return WelcomeBackRecordSource::Cloud;
  if (text == SOURCE_MIGRATION) return WelcomeBackRecordSource::Migration;
  return std::nullopt;
}

}  // namespace pondero::WelcomeBackAnalytics
