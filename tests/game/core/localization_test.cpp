/*
 * Checks how texts are found, formatted and checked per language, and how labels, fonts and plural
 * forms follow the chosen one. Each test starts from a small set of YAML files with English
 * selected, then writes further files before the lookups that read them. Arabic falls back to
 * English, which lets one setup cover both fallback and right-to-left display. Faults in content
 * mostly show as log lines with file and line number, so the line breaks inside the YAML strings
 * matter.
 */
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/ui/label.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/font_map.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/localization/text_check.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Helper = LocalizationHelper;

class LocalizationTest : public EngineTest {
 protected:
  // The Arabic file deliberately lacks "only" and gives "brand" an extra placeholder. The fallback
  // tests and the matching test rely on these two flaws, and the latter lists its findings
  // exactly, so another mismatch added here would break it.
  LocalizationTest() {
    Put("content/text/locales.yaml", "en: {name: English}\nar: {name: Arabic, fallback: en}");
    Put("content/text/home.en.yaml", "level: Level {0}\nonly: English only\nbrand: Pondero");
    Put("content/text/home.ar.yaml", "level: المستوى {0}\nbrand: Pondero {0}");
    Localization::Initialize(DataRoot());
    Localization::SelectLocale(*Localization::FindLocale("en"));
  }
  static void Put(const std::string& file, std::string_view text) {
    WriteFileAtomically(DataPath(file), text);
  }
};

TEST_F(LocalizationTest, LevelTextsAreReadByStage) {
  // The level number is padded to three digits for the folder, so "main_12" reads levels/012. The
  // list of hints ends at its first empty entry, which is why "Unreached" is never returned.
  Put("levels/012/text.en.yaml", R"(
stage2:
  question: Why?
  hints: [Look, Think, "", Unreached]
  mistakes: {3: Ouch}
end: Done
texts: {sign: Closed})");
  EXPECT_EQ(Helper::GetLocalizedQuestionAsync("main_12", 2).Result(), "Why?");
  EXPECT_THAT(Helper::GetLocalizedHintList("main_12", 2), ElementsAre("Look", "Think"));
  EXPECT_EQ(Helper::GetLocalizedMistakeText("main_12", 2, 3), "Ouch");
  EXPECT_EQ(Helper::GetLocalizedMistakeText("main_12", 2, 1), "");
  EXPECT_EQ(Helper::GetLocalizedEndText("main_12"), "Done");
  // The same number under another level type must not pick up the main level's text.
  EXPECT_EQ(Helper::GetLocalizedEndText("daily_12"), "");
  EXPECT_EQ(Localized("level12.sign"), "Closed");

  Helper::ChangeLanguage("ar");
  // No Arabic file exists for this level: the question falls back to English, but the hints come
  // back empty rather than in another language.
  EXPECT_EQ(Helper::GetLocalizedQuestionAsync("main_12", 2).Result(), "Why?");
  EXPECT_THAT(Helper::GetLocalizedHintList("main_12", 2), ElementsAre());
}

TEST_F(LocalizationTest, AMalformedFileNamesItsLineAndLeavesAGap) {
  for (const char* level : {"001", "002", "004"})
    Put(fmt::format("levels/{}/text.en.yaml", level), "stage1: {question: Q}");
  // The question is a list where a text is needed, so level 3 does not count as a question level.
  Put("levels/003/text.en.yaml", "stage1:\n  question: [a, b]");
  Put("levels/005/text.en.yaml", "end: x\nstaeg1: {question: Q}");
  Put("content/text/shop.en.yaml", "\n\nlevel: Again");
  // Counting runs from level 1 to the first gap, so the faulty level 3 ends it at 2 although level
  // 4 is fine.
  EXPECT_EQ(Helper::GetMaxQuestionLevelIDNo(LevelType::Main), 2);
  // A key defined again in a second file is reported at the repeat, and the first text stays in
  // use.
  EXPECT_EQ(Localized("level", 3), "Level 3");
  for (const char* place : {"003/text.en.yaml:2:", "005/text.en.yaml:2:", "shop.en.yaml:3:"})
    EXPECT_TRUE(Logged(place)) << place;
  EXPECT_THROW(Helper::GetMaxQuestionLevelIDNo(LevelType(7)), OutOfRangeError);
}

TEST_F(LocalizationTest, LanguagesMustMatchInKeysAndPlaceholders) {
  EXPECT_THAT(FindUnmatchedTexts(), ElementsAre(HasSubstr("home.en.yaml:2: 'only' has no text"),
                                                HasSubstr("home.ar.yaml:2: 'brand' has other")));
}

// Read from the right, numbers that a sign joins are shown from the right too, unless a mark or an
// isolate keeps them left to right as the pictures write them.
TEST_F(LocalizationTest, ASumInALineReadFromTheRightMustKeepItsOrder) {
  // Three lines are wrong and four are right. A no-break space around the sign still makes a sum,
  // while numbers joined by a word do not, and a text in Latin letters is read from the left
  // anyway.
  Put("content/text/sums.ar.yaml",
      "sums.bare: صندوق 3×1\n"
      "sums.spaced: \"صندوق 8\u00a0÷ 4، ثم الباقي\"\n"
      "sums.plural: {one: صندوق, other: \"{0} صناديق، 2+2=4\"}\n"
      "sums.marked: \"صندوق \u200e5−4\"\n"
      "sums.isolated: \"صندوق \u20668 ÷ 4\u2069 و\u20662+2\u2069\"\n"
      "sums.numbers: صندوق 4 و 5\n"
      "sums.latin: Box 3×1\n");
  EXPECT_THAT(FindBackwardSums(),
              ElementsAre(HasSubstr("sums.ar.yaml:1: 'sums.bare' shows the sum '3×1'"),
                          HasSubstr("sums.ar.yaml:3: 'sums.plural' shows the sum '2+2=4'"),
                          HasSubstr("sums.ar.yaml:2: 'sums.spaced' shows the sum '8\u00a0÷ 4'")));
}

TEST_F(LocalizationTest, ALabelFollowsTheLanguageAndTheChoiceIsKept) {
  const Ref<Label> label = Build("{Label: , FontLocalizer: only}")->Get<Label>();
  EXPECT_EQ(label->Text(), "English only");
  // The argument itself looks like a placeholder. It must be put in once and left alone, also when
  // the label is filled again after the change of language.
  Localize(label, "level", "{0}");
  Helper::ChangeLanguage("ar");
  EXPECT_EQ(label->Text(), "المستوى {0}");
  EXPECT_TRUE(label->rightToLeft);
  // The text falls back to English while Arabic stays selected, so the label's direction must
  // follow the language the text came from, not the selected one.
  Localize(label, "only");
  EXPECT_EQ(label->Text(), "English only");
  EXPECT_FALSE(label->rightToLeft);

  // An unknown code is logged and leaves the selection alone, so Arabic is still the choice found
  // after the restart.
  Helper::ChangeLanguage("de");
  EXPECT_TRUE(Logged("Locale not found for language code: de"));
  EXPECT_THROW(Build("{Label: , FontLocalizer: nowhere}"), ContentError);
  Restart();
  EXPECT_TRUE(Helper::IsCurrentLanguageRTL());
}

TEST_F(LocalizationTest, AFontMapFallsBackAndRefusesALanguageListedTwice) {
  Helper::ChangeLanguage("ar");
  TextMeshProFontMapInfoAsset map;
  map.AddTextMeshProFontInfoAssetContainer({"en", {"Plain"}});
  // Arabic has no entry of its own, so the font comes from its fallback, English.
  EXPECT_EQ(map.GetFontInfoAsset(Localization::SelectedLocale())->font, "Plain");
  map.AddTextMeshProFontInfoAssetContainer({"en", {"Other"}});
  // With two entries for one language neither is used, and the clash is logged at each lookup
  // rather than once.
  for (int call = 0; call < 2; ++call)
    EXPECT_FALSE(map.GetFontInfoAsset(Localization::SelectedLocale()));
  EXPECT_EQ(LogCount("English is already exist!"), 2);
}

TEST_F(LocalizationTest, ACountPicksItsPluralFormInEachLanguage) {
  Put("content/text/quest.en.yaml", "climbers: {one: '{0} climber', other: '{0} climbers'}");
  Put("content/text/quest.ar.yaml", R"(climbers:
  one: متسلق واحد
  two: متسلقان
  few: '{0} متسلقين'
  many: '{0} متسلقًا'
  other: '{0} متسلق')");
  EXPECT_EQ(Localized("climbers", 1), "1 climber");
  // A count may arrive already formatted: the grouping commas are ignored when choosing the form
  // but kept in the text.
  EXPECT_EQ(Localized("climbers", "10,000"), "10,000 climbers");
  Helper::ChangeLanguage("ar");
  // Arabic takes "few" for 3 to 10 and "many" for 11 to 99, judged by the last two digits, so 100
  // and 10,000 end in 00 and take "other". Zero has a form of its own in Arabic, and as the file
  // gives none it takes "other" too.
  const std::pair<std::string, std::string> cases[] = {
      {"1", "متسلق واحد"},  {"2", "متسلقان"},           {"3", "3 متسلقين"},
      {"10", "10 متسلقين"}, {"11", "11 متسلقًا"},        {"99", "99 متسلقًا"},
      {"100", "100 متسلق"}, {"10,000", "10,000 متسلق"}, {"0", "0 متسلق"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(Localized("climbers", count), text) << count;
  // Without a count, and where the forms are looked up by key alone, the "other" form stands.
  EXPECT_EQ(Localized("climbers"), "{0} متسلق");
  // Forms such as "one" may leave the number out, and this must not be reported as a difference in
  // placeholders.
  EXPECT_THAT(FindUnmatchedTexts(), Not(Contains(HasSubstr("climbers"))));
}

TEST_F(LocalizationTest, APluralTextNeedsItsOtherFormAndKnownForms) {
  Put("content/text/a.en.yaml", "a: {one: x}");
  Put("content/text/b.en.yaml", "b: {one: x, other: y, several: z}");
  Put("content/text/c.en.yaml", "c: {one: [x], other: y}");
  // A fault in one form discards the whole text, including its valid forms, while texts from other
  // files still work.
  EXPECT_EQ(Localization::Find("a"), "");
  EXPECT_EQ(Localization::Find("b"), "");
  EXPECT_EQ(Localization::Find("c"), "");
  for (const char* fault : {"a.en.yaml:1:", "needs its 'other' form",
                            "b.en.yaml:1:", "c.en.yaml:1:", "the form 'one' needs a text"})
    EXPECT_TRUE(Logged(fault)) << fault;
  EXPECT_EQ(Localized("level", 2), "Level 2");
}

TEST(CultureTest, WritesNumbersDatesAndCapitals) {
  EXPECT_EQ(Culture("en").FormatNumber(1234567), "1,234,567");
  // Arabic numbers are written with Western digits and commas, as in English.
  EXPECT_EQ(Culture("ar").FormatNumber(1500), "1,500");
  EXPECT_EQ(Culture("en").FormatDecimal(1234.5, 2), "1234.50");
  EXPECT_EQ(Culture("en").FormatMonthAndDay(2, 29), "February 29");
  EXPECT_EQ(Culture("en").ToUpper("café"), "CAFÉ");
  // 103 ends in 03, which falls in the range 3 to 10.
  EXPECT_EQ(Culture("ar").PluralForm(103), "few");
  EXPECT_EQ(Culture("en").PluralForm(1), "one");
}

}  // namespace
}  // namespace pondero
