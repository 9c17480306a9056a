#include <fmt/format.h>
#include <pango/pangocairo.h>

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/text/markup.h"
#include "engine/text/paragraph.h"
#include "engine/text/thread_fonts.h"
#include "engine/text/world_text.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using TextTest = EngineTest;

TextLayout LayOut(std::string_view text, const TextStyle& style = {}, Vec2 box = {}) {
  TextLayout layout;
  layout.Set(text, style, {{}, box});
  return layout;
}

TEST_F(TextTest, WhatIsNoTagStaysAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a<i>b</b>c</i>", "abc"},
      {"1 < 2 <B>and</B> 3 > 2", "1 < 2 and 3 > 2"},
      {"<color=nope>a</color>", "<color=nope>a</color>"},
      {"<size=1e30%>a<", "<size=1e30%>a<"},
      {"a<br>b<>", "a\nb<>"},
      {"5<sprite=\"Icons\" index=1>", "5"}};
  for (const auto& [markup, letters] : cases) {
    EXPECT_EQ(StripMarkup(markup), letters);
    EXPECT_EQ(StripMarkup(EscapeMarkup(markup)), markup);
  }
}

TEST_F(TextTest, WrapsAndAligns) {
  const char* text = "one two three four";
  const Vec2 size = TextLayout::Measure(text, {});
  EXPECT_EQ(LayOut(text, {}, size).LineCount(), 1);
  EXPECT_EQ(LayOut(text, {}, size * 0.7f).LineCount(), 2);
  EXPECT_EQ(LayOut(text, {.wrap = false}, size * 0.7f).LineCount(), 1);
  const TextStyle corner{.align = TextAlign::Right, .verticalAlign = VerticalAlign::Top};
  EXPECT_NEAR(Distance(LayOut(text, corner, {5, 9}).Bounds().max, {5, 9}), 0, 1e-3);
}

std::string LastLine(const TextLayout& layout) {
  std::string line;
  for (const TextLayout::Character& character : layout.Characters()) {
    if (character.line == layout.LineCount() - 1) line += character.text;
  }
  return line;
}

// A word alone on the last line takes the one before it along, if that costs no line and no
// smaller letters; a space that markup follows is left as it is.
TEST_F(TextTest, NoWordIsLeftAloneOnTheLastLine) {
  const Vec2 six = TextLayout::Measure("one two three four five six", {});
  const Vec2 room{six.x * 1.05f, 0};
  const TextLayout joined = LayOut("one two three four five six seven", {}, room);
  EXPECT_EQ(joined.LineCount(), 2);
  EXPECT_EQ(LastLine(joined), "six\u00a0seven");
  EXPECT_EQ(LastLine(LayOut("one two three four five six <b>seven</b>", {}, room)), "seven");
  EXPECT_EQ(LastLine(LayOut("one two three four five six seven", {.wrap = false}, room)),
            "one two three four five six seven");

  const Vec2 narrow{TextLayout::Measure("seven", {}).x * 1.05f, 0};
  const TextLayout apart = LayOut("six seven", {}, narrow);
  EXPECT_EQ(apart.LineCount(), 2);
  EXPECT_EQ(LastLine(apart), "seven");
}

// Each paragraph that a line break ends is judged on its own, as the last one is.
TEST_F(TextTest, NoParagraphLeavesAWordAloneOnItsLastLine) {
  const Vec2 six = TextLayout::Measure("one two three four five six", {});
  const Vec2 room{six.x * 1.05f, 0};
  for (const char* lineBreak : {"\n", "<br>"}) {
    const TextLayout layout =
        LayOut(fmt::format("one two three four five six seven{}eight nine", lineBreak), {}, room);
    EXPECT_EQ(layout.LineCount(), 3) << lineBreak;
    EXPECT_TRUE(layout.Widows().empty()) << lineBreak;
    std::string second;
    for (const TextLayout::Character& character : layout.Characters()) {
      if (character.line == 1) second += character.text;
    }
    EXPECT_NE(second.find("six\u00a0seven"), std::string::npos) << second;
  }
  EXPECT_TRUE(LayOut("alone\none two", {}, room).Widows().empty()) << "a line of its own";
  const Vec2 narrow{TextLayout::Measure("seven", {}).x * 1.05f, 0};
  EXPECT_EQ(LayOut("six seven\neight", {}, narrow).Widows(), std::vector<std::string>{"seven"});
}

TEST_F(TextTest, ShrinksRatherThanSplittingAWord) {
  const TextStyle style{.fontSize = 2, .minFontSize = 0.2f};
  const TextLayout word = LayOut("Extraordinary", style, {3, 9});
  EXPECT_EQ(word.LineCount(), 1);
  EXPECT_NEAR(word.Size().x, 2.95, 0.06);
  EXPECT_LE(LayOut("a b c d e f g h i j k l", style, {3, 1}).Size().y, 1.01);
  EXPECT_EQ(LayOut("a", style, {9, 9}).FontSize(), 2);
  EXPECT_EQ(LayOut("Extraordinary", style, {0.5, 0.1}).FontSize(), 0.2f);
}

TEST_F(TextTest, MarkedWordsAreFoundBehindOtherMarkup) {
  const TextLayout layout = LayOut(
      R"(<b>Tap</b> <icon=stock/sun> <style="tricky">t<i>h</i>is</style><style="tricky">é</style>)");
  const auto spans = layout.Spans("tricky");
  const auto characters = layout.Characters();
  ASSERT_EQ(spans.Count(), 2);
  ASSERT_EQ(characters.Count(), 11);
  EXPECT_EQ(spans[0].text, "this");
  EXPECT_EQ(spans[0].markup, "t<i>h</i>is") << "the look of each letter, for a copy of the word";
  EXPECT_EQ(spans[1].markup, "é");
  const TextLayout dressed =
      LayOut(R"(<color=red><u><b><style="w">a<lt>b</style></b></u></color>)");
  EXPECT_EQ(dressed.Spans("w")[0].text, "a<b");
  EXPECT_EQ(dressed.Spans("w")[0].markup, "<b><u>a<lt>b</u></b>");
  EXPECT_EQ(spans[0].box, characters[6].box.Including(characters[9].box));
  EXPECT_GT(characters[4].box.Width(), 1) << "the icon takes room";
}

TEST_F(TextTest, ArabicRunsFromTheRightAndJoinsAcrossColours) {
  const TextLayout layout = LayOut("مرحبا 12", {.align = TextAlign::Start}, {20, 2});
  const auto characters = layout.Characters();
  EXPECT_NEAR(characters[0].box.max.x, 20, 0.01);
  EXPECT_LT(characters[1].box.min.x, characters[0].box.min.x);
  EXPECT_LT(characters[6].box.min.x, characters[7].box.min.x) << "numbers still read left to right";
  EXPECT_NEAR(LayOut("ع<color=red>ع</color>ع").Size().x, LayOut("ععع").Size().x, 0.01);
}

// The left and right ends of each line.
std::vector<std::pair<float, float>> LineEnds(const TextLayout& layout) {
  std::vector<std::pair<float, float>> ends(layout.LineCount(), {1e9f, -1e9f});
  for (const TextLayout::Character& character : layout.Characters()) {
    if (character.text == " " || character.text == "\u00a0") continue;
    auto& [left, right] = ends[character.line];
    left = std::min(left, character.box.min.x);
    right = std::max(right, character.box.max.x);
  }
  return ends;
}

// A centred paragraph of several lines keeps its lines centred in English, and in Arabic starts
// them flush at the right of its box, ragged at the left; one line stays in the middle.
TEST_F(TextTest, CentredArabicLinesStartFlushAtTheRight) {
  const struct {
    const char* text;
    bool flushRight;
  } cases[] = {{"one two three four five six seven eight nine ten eleven", false},
               {"يرى اللاعبون الآخرون هذا الاسم والوجه في البرج وساحة زيبو كل يوم", true}};
  for (const auto& [text, flushRight] : cases) {
    const float width = TextLayout::Measure(text, {}).x / 2.5f;
    const TextLayout layout = LayOut(text, {}, {width, 0});
    const auto ends = LineEnds(layout);
    ASSERT_GE(ends.size(), 3u) << text;
    for (const auto& [left, right] : ends) {
      if (flushRight) EXPECT_NEAR(right, width, 0.02) << text;
    }
    const auto [left, right] = ends.back();
    EXPECT_GT(width - (right - left), 0.5) << "a short last line";
    if (!flushRight) EXPECT_NEAR((left + right) / 2, width / 2, 0.15) << text;
    const TextLayout line = LayOut(text, {}, {TextLayout::Measure(text, {}).x * 2, 0});
    EXPECT_NEAR(line.Bounds().Center().x, TextLayout::Measure(text, {}).x, 0.05) << text;
  }
}

// A sum in an Arabic line reads left to right, as on the picture it speaks of, where a mark or an
// isolate says so; and its digits and any Latin letters take the bold sans faces of the Arabic
// letters around them, not the lighter Latin house face.
TEST_F(TextTest, ArabicLinesHonourMarksAndMatchTheirDigits) {
  const auto leftOf = [](const TextLayout& layout, const char* first, const char* second) {
    const auto characters = layout.Characters();
    const auto find = [&](const char* letter) {
      for (const TextLayout::Character& character : characters) {
        if (character.text == letter) return character.box.min.x;
      }
      ADD_FAILURE() << letter;
      return 0.f;
    };
    return find(first) < find(second);
  };
  EXPECT_FALSE(leftOf(LayOut("صندوق 3×1"), "3", "1")) << "without a mark it reads from the right";
  EXPECT_TRUE(leftOf(LayOut("صندوق \u200e3×1"), "3", "1"));
  EXPECT_TRUE(leftOf(LayOut("صندوق \u20663×1\u2069، والباقي"), "3", "1"));

  const Paragraph arabic("بلا إعلانات 2,500 USD", {});
  arabic.ForEachPiece([](const Paragraph::Piece& piece) {
    const CHandle<PangoFontDescription, pango_font_description_free> face(
        pango_font_describe(piece.glyphs.item->analysis.font));
    EXPECT_STRNE(pango_font_description_get_family(face.get()), "Comic Neue") << piece.run.text;
  });
  const auto familyOf = [](const Paragraph::Piece& piece) {
    const CHandle<PangoFontDescription, pango_font_description_free> face(
        pango_font_describe(piece.glyphs.item->analysis.font));
    return std::string(pango_font_description_get_family(face.get()));
  };
  Paragraph("2,500 USD", {}).ForEachPiece([&](const Paragraph::Piece& piece) {
    EXPECT_EQ(familyOf(piece), "Comic Neue");
  });
  // An amount that stands beside Arabic labels may ask for their faces by name.
  Paragraph("2,500", {.font = std::string(kRightToLeftFaces)})
      .ForEachPiece(
          [&](const Paragraph::Piece& piece) { EXPECT_EQ(familyOf(piece), "Noto Sans Arabic"); });
}

// Text shaped before the thread's fonts are forgotten is still drawn and measured from its own,
// and text shaped after comes out the same from fonts loaded again.
TEST_F(TextTest, TextOutlivesTheFontsThatItsThreadForgets) {
  const auto text = Build("WorldText: {text: 'Ask me', fontSize: 3}")->Get<WorldText>();
  const Bitmap before = Screenshot(135);
  const auto boxes = [](const TextLayout& layout) {
    std::vector<Box> boxes;
    for (const TextLayout::Character& character : layout.Characters())
      boxes.push_back(character.box);
    return boxes;
  };
  const TextLayout kept = LayOut("Ask me", {}, {20, 4});
  const std::vector<Box> shaped = boxes(kept);
  PangoFontMap* const fonts = pango_cairo_font_map_get_default();

  ForgetThreadFonts();
  EXPECT_NE(pango_cairo_font_map_get_default(), fonts);
  EXPECT_EQ(Screenshot(135), before);
  EXPECT_EQ(boxes(kept), shaped);
  EXPECT_EQ(boxes(LayOut("Ask me", {}, {20, 4})), shaped);
  text->SetText("Ask me again");
  EXPECT_NE(Screenshot(135), before);
}

TEST_F(TextTest, DrawsItsColoursAndSurvivesBadText) {
  const auto text = Build(R"(WorldText: {text: 'I<color=#00ff00>I', fontSize: 3, color: '#f00',
                                         outline: 0.2, outlineColor: '#00f'})")
                        ->Get<WorldText>();
  const Bitmap view = Screenshot(135);
  const std::set<uint32_t> colors(view.Pixels(),
                                  view.Pixels() + ptrdiff_t{view.Width()} * view.Height());
  EXPECT_THAT(colors, testing::IsSupersetOf({0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));

  for (const char* bad : {"", " ", "\n", "<b></b>", "a\xFF\xC3", "<icon=stock/no-such-thing>"}) {
    text->SetText(bad);
    Screenshot(9);
    text->Layout().Characters();
  }
  EXPECT_TRUE(Logged("no-such-thing"));
}

// The outline is a ring around the letters: in a faded group it does not show through them, and at
// full alpha nothing of what lies behind shows between the two.
TEST_F(TextTest, AnOutlineNeitherGreysItsLettersNorLeavesASeam) {
  Camera::Main()->background = Color::Rgb(0x00FF00);
  const auto text =
      Build("WorldText: {text: I, fontSize: 3, color: '#fff', outline: 0.3}")->Get<WorldText>();
  for (const int width : {270, 540}) {
    for (const float alpha : {1.f, 0.5f}) {
      text->color.a = alpha;
      const Bitmap view = Screenshot(width);
      Color brightest = Color::Black();
      for (int y = 0; y < view.Height(); ++y) {
        const Color pixel = view.At(view.Width() / 2, y);
        if (pixel.r + pixel.g > brightest.r + brightest.g) brightest = pixel;
        // Letters and outline mixed with the green behind them.
        if (alpha == 1 && pixel.r > 0.1f) EXPECT_LT(pixel.g - pixel.r, 0.1f) << width << " " << y;
      }
      // White, or white faded over green.
      EXPECT_NEAR(brightest.r, alpha, 0.02f) << width;
      EXPECT_NEAR(brightest.g, 1, 0.02f) << width;
    }
  }
}

// Letters are traced at the size they were shaped at, far larger than a small picture of them.
TEST_F(TextTest, ALineIsWholeAtEverySize) {
  const auto text =
      Build(
          "WorldText: {text: 'To the very end of this rather long line of words', fontSize: 0.1, "
          "color: '#f00'}")
          ->Get<WorldText>();
  const Box bounds = text->Layout().Bounds();
  ASSERT_LT(bounds.Width(), 5.5f);
  for (const int width : {270, 1080}) {
    const Bitmap view = Screenshot(width);
    const float pixelsPerUnit = width / 5.625f;
    const int end = static_cast<int>((bounds.max.x + 5.625f / 2) * pixelsPerUnit);
    int lastInked = 0;
    for (int x = 0; x < view.Width(); ++x) {
      for (int y = 0; y < view.Height(); ++y) {
        const Color pixel = view.At(x, y);
        if (pixel.r > 0.6f && pixel.g < 0.75f) lastInked = x;
      }
    }
    EXPECT_GT(lastInked, end - width / 100 - 2) << width << " pixels wide";
  }
}

}  // namespace
}  // namespace engine
