/*
 * Lays out the level questions in the real gameplay screen's label and reports those that fit
 * badly. CrowdedQuestions loads that screen hidden, puts each text into its one label in turn, and
 * reads the line count and the lone last word from the resulting layout.
 */
#include "tools/play/question_check.h"

#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization.h"
#include "game/core/localization/string_table.h"

namespace pondero::play {
namespace {

constexpr std::string_view kGameScreen = "content/screens/gameplay.yaml";
constexpr std::string_view kQuestion = "questionText";
// Beyond two lines the question shrinks and crowds the tokens beneath it.
constexpr int kMostLines = 2;

}  // namespace

std::string LoneLastWord(Label& label) {
  const std::vector<std::string> widows = label.Laid().Widows();
  return widows.empty() ? "" : widows.front();
}

std::vector<std::string> CrowdedQuestions() {
  const Ref<Object> screen = LoadSceneHidden(AssetPath(kGameScreen));
  // Destroys the hidden screen on each way out, also when a missing label or locale throws.
  const ScopeExit destroy([&] { DestroyNow(screen); });
  const Ref<Object> question = screen->Find(kQuestion);
  const Ref<Label> label = question ? question->Get<Label>() : Ref<Label>();
  if (!label) throw ContentError(std::string(kGameScreen), 1, "there is no questionText label");

  std::vector<std::string> found;
  for (const char* code : {"en", "ar"}) {
    const Locale* locale = Localization::FindLocale(code);
    if (!locale) throw ContentError("content/text", 1, fmt::format("there is no locale {}", code));
    const StringTable& texts = Localization::Table(TableNames::MAIN_LEVELS_STRING_TABLE, code);
    for (const auto& entry : texts.All()) {
      const std::string& key = entry.first;
      // The table holds other texts too; only keys with the question prefix are shown in this
      // label.
      if (!key.starts_with(LevelTextKeys::QUESTION_PREFIX)) continue;
      const std::string shown = texts.Text(key);
      if (shown.empty()) continue;
      // The label is shared by all texts and both languages, so text and locale must be set before
      // it is measured.
      ShowTranslation(question, shown, locale);
      const int lines = label->Laid().LineCount();
      const std::string lone = LoneLastWord(*label);
      // A question is reported once per language at most: three lines with a lone last word give
      // only the line count, two lines with one give the word.
      if (lines > kMostLines) {
        found.push_back(fmt::format("{} ({}) takes {} lines in the question label: '{}'", key, code,
                                    lines, ReplaceAll(shown, "\n", " ")));
      } else if (!lone.empty()) {
        found.push_back(fmt::format("{} ({}) ends with '{}' alone on its last line: '{}'", key,
                                    code, lone, ReplaceAll(shown, "\n", " ")));
      }
    }
  }
  return found;
}

}  // namespace pondero::play
