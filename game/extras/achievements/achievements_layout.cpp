/*
 * Builds the achievements page from local state alone, so it also works signed out. Becoming
 * visible triggers Refresh, which replaces the rows with new ones from the template and then
 * writes the summary. Names and texts come from localization keys derived from the achievement's
 * type.
 */
#include "game/extras/achievements/achievements_layout.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization.h"
#include "game/core/ui/ui_manager.h"
#include "game/core/ui/widgets/progress_bar.h"
#include "game/extras/achievements/achievement_manager.h"

namespace pondero {

REGISTER_COMPONENT(AchievementsLayout);

Task<> AchievementsLayout::InitializeAndNavigateAsync() {
  const auto page = co_await UIManager::GetUIAsync<AchievementsLayout>();
  co_await page->NavigateFromActiveLayoutAsync();
}

void AchievementsLayout::OnVisibilityChanged(bool isVisible) {
  LayoutBase::OnVisibilityChanged(isVisible);
  if (isVisible) Refresh();
}

void AchievementsLayout::Refresh() {
  for (const Ref<Object>& row : rows->Children()) Destroy(row);
  int unlocked = 0;
  for (int i = 0; i < kAchievementCount; ++i) {
    const AchievementType type = AchievementAt(i);
    // This flag waits for the service's confirmation, so a row can stand at its full count and
    // still show as locked.
    const bool done = AchievementManager::IsUnlockedLocally(type);
    const int target = AchievementIds::GetTarget(type);
    // The saved count can pass the target: 12 of 10 is shown as 10 / 10.
    const int progress = std::min(AchievementManager::GetLocalProgress(type), target);
    unlocked += done ? 1 : 0;

    const Ref<Object> row = rowTemplate.Instantiate(rows);
    row->SetName(AchievementIds::Name(type));
    const std::string key = AchievementIds::TextKey(type);
    ShowTranslation(row->Find("title"), Localized(key + ".title"));
    ShowTranslation(row->Find("text"), Localized(key + ".text"));
    row->Find("done")->SetActive(done);
    row->Find("locked")->SetActive(!done);
    const Ref<Object> bar = row->Find("bar");
    bar->SetActive(!done && target > 0);
    // Keeps achievements without a count out of the division by target.
    if (target > 0) {
      // Both sides are cast, as 3 / 10 in integers would leave the bar at 0.
      bar->Get<ProgressBar>()->value = static_cast<float>(progress) / static_cast<float>(target);
      bar->Find("label")->Get<Label>()->SetPlainText(fmt::format("{} / {}", progress, target));
    }
  }
  ShowTranslation(summaryText, Localized("achievements.summary", unlocked, kAchievementCount));
}

}  // namespace pondero
