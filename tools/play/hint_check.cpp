/*
 * Loads the gameplay screen hidden, fills its hints popup with the open hints of one stage after
 * another, in each available language, and measures the height they take. One pool of rows serves
 * all stages and languages, so every round sets the state of each row again. A stage that takes
 * too much gives one line of text.
 */
#include "tools/play/hint_check.h"

#include <map>

#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization.h"
#include "game/core/localization/string_table.h"
#include "game/screens/hints/hints_popup.h"

namespace pondero::play {
namespace {

// The hints popup lies in the gameplay screen, whose booster bar it follows.
constexpr std::string_view kGameScreen = "content/screens/gameplay.yaml";
constexpr std::string_view kHintsPopup = "hintsPopup";

// The hints of each stage, in order, by the level's and the stage's numbers, as "hint_12_3_1" and
// the others of the table name them.
std::map<std::pair<int, int>, std::vector<std::string>> HintsByStage(const StringTable& texts) {
  std::map<std::pair<int, int>, std::vector<std::string>> stages;
  for (const auto& [key, node] : texts.All()) {
    const std::vector<std::string> parts = Split(key, '_');
    // Only a stage's first hint starts its list, so that it is gathered once: "hint_12_3_1" gives
    // level 12, stage 3, and the loop below finds the rest by number.
    if (parts.size() != 4 || parts[0] != "hint" || parts[3] != "1") continue;
    const auto level = ParseInt(parts[1]), stage = ParseInt(parts[2]);
    if (!level || !stage) continue;
    for (int hintNo = 1;; ++hintNo) {
      const std::string hint = texts.Text(LevelTextKeys::Hint(*level, *stage, hintNo));
      // The first empty text ends the list, so hints numbered after a gap are not counted.
      if (hint.empty()) break;
      stages[{*level, *stage}].push_back(hint);
    }
  }
  return stages;
}

}  // namespace

std::vector<std::string> CrowdedHints() {
  const Ref<Object> screen = LoadSceneHidden(AssetPath(kGameScreen));
  // Runs on every way out, also when the popup is missing and the check throws.
  const ScopeExit destroy([&] { DestroyNow(screen); });
  const Ref<Object> found = screen->Find(kHintsPopup);
  const Ref<HintsPopup> popup = found ? found->Get<HintsPopup>() : Ref<HintsPopup>();
  if (!popup) throw ContentError(std::string(kGameScreen), 1, "there is no hintsPopup");
  popup->unlockAllHintsButton->GetObject()->SetActive(false);

  std::vector<std::string> crowded;
  List<Ref<UnlockHintButton>> rows;
  for (const Locale& locale : Localization::AvailableLocales()) {
    const StringTable& texts =
        Localization::Table(TableNames::MAIN_LEVELS_STRING_TABLE, locale.code);
    for (const auto& [stage, hints] : HintsByStage(texts)) {
      // The pool only grows. After a stage of five hints, one of three leaves the last two rows
      // switched off.
      while (rows.Count() < static_cast<int>(hints.size())) {
        rows.push_back(popup->unlockHintButtonPrefab.Instantiate(popup->scrollRect->content)
                           ->Get<UnlockHintButton>());
      }
      for (int i = 0; i < rows.Count(); ++i) {
        const bool isShown = i < static_cast<int>(hints.size());
        rows[i]->SetActive(isShown);
        if (isShown) rows[i]->SetConfigs(true, hints[i]);
      }
      for (const Ref<UnlockHintButton>& row : rows) {
        // Must come before the rows are fitted, as the text shown decides their height. The loop's
        // own locale is passed because the language changes from round to round.
        const std::string shown = row->hintText->Text();
        if (row->IsActiveSelf() && !shown.empty()) ShowTranslation(row->hintText, shown, &locale);
      }
      const float taken = FitHintRows(rows, popup->scrollRect->content, popup->maxListHeight);
      // One unit of slack for rounding: in a list 600 high, 601 passes and 601.5 is reported.
      if (taken > popup->maxListHeight + 1) {
        crowded.push_back(
            fmt::format("the hints of level {} stage {} ({}) take {:.0f} of the {:.0f} "
                        "that the hints popup shows",
                        stage.first, stage.second, locale.code, taken, popup->maxListHeight));
      }
    }
  }
  return crowded;
}

}  // namespace pondero::play
