/*
 * Draws pictures from SVG sheets and checks their bounds, colours, lifetime and error messages.
 * The tests write small sheets into the data folder with WriteSheet() or use the stock and content
 * art, load by name, and rasterize through the picture's source. Lifetime is watched with weak
 * pointers: UnloadUnusedAssets() may free a source only when no Picture holds it and it is not
 * marked to stay.
 */
#include "engine/assets/picture.h"

#include <fstream>
#include <optional>

#include "engine/assets/picture_source.h"
#include "engine/assets/unused_assets.h"
#include "engine/base/paths.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class PictureTest : public EngineTest {
 protected:
  // The elements start on line 2.
  void WriteSheet(const std::string& name, std::string_view elements) {
    std::ofstream(DataPath(name + ".svg")) << "<svg>\n" << elements << "\n</svg>\n";
  }
  Picture Load(std::string_view name) { return Picture::Load(name, DataRoot()); }

  // The size is fixed whatever the picture measures, so a test can name a pixel such as the
  // middle, (50, 50), without knowing the picture's bounds.
  static Bitmap Pixels(const Picture& picture, float lineWeight = 1) {
    return picture.Source()->Rasterize({.width = 100, .height = 100, .lineWeight = lineWeight});
  }
  // Counts fully opaque black, the colour of the outlines. The bitmap must be 100 by 100, as
  // Pixels() makes it, because the end of the range is fixed.
  static int BlackPixels(const Bitmap& bitmap) {
    return static_cast<int>(std::count(bitmap.Pixels(), bitmap.Pixels() + 100 * 100L, 0xFF000000));
  }
};

TEST_F(PictureTest, BoundsAreMeasuredFromThePivotWithYUp) {
  WriteSheet("art", R"(<rect id="post" x="-10" y="-200" width="50" height="200" class="red"/>
                       <circle id="over" r="500" class="blue"/>
                       <circle id="turned" r="48" transform='rotate(45)'/>)");
  // A hundred sheet units make one unit here, and the outline adds 0.02 on each side: 0.96 + 0.04
  // = 1. Turning a circle must not widen its box.
  EXPECT_NEAR(Load("turned").Size().x, 1, 0.03);
  const Picture post = Load("post");
  // From x = -10 to 40 with the outline gives -0.12 to 0.42. The sheet's y runs down, so -200 to 0
  // becomes 0 to 2 before the outline is added.
  EXPECT_NEAR(post.Bounds().min.x, -0.12, 0.002);
  EXPECT_NEAR(post.Bounds().max.x, 0.42, 0.002);
  EXPECT_NEAR(post.Bounds().min.y, -0.02, 0.002);
  EXPECT_NEAR(post.Bounds().max.y, 2.02, 0.002);
  EXPECT_EQ(Pixels(post).At(50, 50), Color::Parse("red")) << "the circle is another picture";
  EXPECT_EQ(Pixels(post).At(1, 50), Color::Black());
  // A name without a sheet finds the same picture as the full "sheet#id".
  EXPECT_EQ(post, Load("art#post"));
}

TEST_F(PictureTest, ShorthandAndReferencesAreDrawn) {
  WriteSheet("art", R"(<style>.mine { fill: #00ff00 }</style>
    <circle id="styled" r="40" class="mine"/>
    <circle id="explicit" r="40" class="red" fill="#0000ff"/>
    <path id="rope" d="M-50 0H50" tube="20" class="yellow"/>
    <g id="copy"><use href="#rope"/></g>)");
  EXPECT_EQ(Pixels(Load("styled")).At(50, 50), Color::Rgb(0x00FF00));
  // The element's own fill wins over its class, unlike plain SVG, where a style rule beats the
  // attribute.
  EXPECT_EQ(Pixels(Load("explicit")).At(50, 50), Color::Rgb(0x0000FF));
  EXPECT_EQ(Pixels(Load("rope")).At(50, 50), Color::Parse("yellow"));
  // Row 5 lies in the outline along the upper edge of the tube.
  EXPECT_EQ(Pixels(Load("rope")).At(50, 5), Color::Black());
  EXPECT_EQ(Pixels(Load("copy")), Pixels(Load("rope")));
}

TEST_F(PictureTest, ALargePictureIsDrawnInBandsThatMeetExactly) {
  // Red over blue, each with its outline; large enough to be drawn in several bands of rows.
  WriteSheet("art", R"(<g id="flag"><rect width="100" height="100" fill="#ff0000"/>
                       <rect y="100" width="100" height="200" fill="#0000ff"/></g>)");
  const Bitmap bitmap = Load("flag").Source()->Rasterize({.width = 300, .height = 900});
  std::vector<int> wrongRows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    // Rows near the outlines at the top, the bottom and the border of the two colours are left
    // out. A gap or overlap between bands would show as a wrong row in the rest.
    const bool isRed = y >= 40 && y < 260, isBlue = y >= 340 && y < 860;
    if (!isRed && !isBlue) continue;
    if (bitmap.At(150, y) != Color::Rgb(isRed ? 0xFF0000 : 0x0000FF)) wrongRows.push_back(y);
  }
  EXPECT_THAT(wrongRows, testing::IsEmpty());
}

TEST_F(PictureTest, StockPicturesAreCroppedAndTheirOutlinesAdjustable) {
  const Picture candle = Load("stock/candle");
  EXPECT_LT(candle.Size().x, candle.Size().y);
  // Cropping also puts the pivot in the middle, so the bounds are centred on zero.
  EXPECT_NEAR(candle.Bounds().Center().Length(), 0, 1e-5);
  const Picture apple = Load("stock/red-apple");
  // Half the line weight must remove at least two fifths of the black, which shows that the weight
  // reaches the drawing.
  EXPECT_LT(BlackPixels(Pixels(apple, 0.5f)), BlackPixels(Pixels(apple)) * 0.6);
}

TEST_F(PictureTest, UnloadingLetsGoOfTheStockPicturesThatNothingHolds) {
  // Held in an optional so that reset() can let go of it later in the test.
  std::optional<Picture> kept = Load("stock/red-apple");
  const std::weak_ptr dropped = Load("stock/green-apple").Source();
  UnloadUnusedAssets();
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Load("stock/red-apple"), kept);
  // A picture that was dropped can still be loaded by name.
  EXPECT_EQ(Load("stock/green-apple").Name(), "green-apple");

  // What was kept, and what was read again, go once they are let go of.
  const std::weak_ptr wasKept = kept->Source();
  const std::weak_ptr readAgain = Load("stock/green-apple").Source();
  kept.reset();
  UnloadUnusedAssets();
  EXPECT_TRUE(wasKept.expired());
  EXPECT_TRUE(readAgain.expired());
}

TEST_F(PictureTest, UnloadingLetsGoOfTheGamesOwnPicturesThatNothingHolds) {
  std::optional<Picture> spark = Load("content/art/shapes#spark");
  const Box bounds = spark->Bounds();
  // The amount of black serves as a cheap fingerprint to compare with the drawing that is read
  // again.
  const int ink = BlackPixels(Pixels(*spark));
  const std::weak_ptr dropped = spark->Source();
  spark.reset();
  UnloadUnusedAssets();
  EXPECT_TRUE(dropped.expired());
  const Picture again = Load("content/art/shapes#spark");
  EXPECT_EQ(again.Bounds(), bounds);
  EXPECT_EQ(BlackPixels(Pixels(again)), ink);

  // But for one marked to stay, as its texture does.
  const std::weak_ptr hill = Load("content/flow/art#hill").Source();
  UnloadUnusedAssets();
  // Nothing here holds the hill, so it is its mark that keeps it through the unloading.
  EXPECT_FALSE(hill.expired());
  EXPECT_TRUE(hill.lock()->stays);
}

TEST_F(PictureTest, AMissingPictureIsReportedWhereItIsNamed) {
  WriteSheet("art", R"(<g id="whole"><circle id="part" r="1"/></g>)");
  // An element inside a group is not a picture of its own, so "part" is not found. For an unknown
  // stock name the message offers a similar one.
  const std::pair<const char*, const char*> cases[] = {{"part", "no picture 'part'"},
                                                       {"other#whole", "no sheet"},
                                                       {"stock/blue-apple", "green-apple"}};
  for (const auto& [name, why] : cases) {
    const DataNode scene = ParseYaml(fmt::format("\nimage: {}", name), DataPath("scene.yaml"));
    EXPECT_THAT([&] { ReadPicture(scene["image"]); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("scene.yaml:2:"), HasSubstr(why))));
  }
}

TEST_F(PictureTest, AMalformedSheetIsReportedWithItsLine) {
  const char* const cases[] = {
      "<g id='a'>\n<circle r='1'></g>",
      "<g id='a'>\n<circle r='1' r='2'/></g>",
      "<g id='a'>\n<circle r='1' class='rde'/></g>",
      "<g id='a'>\n<use href='#nothing'/></g>",
      "<g id='a'>\n<use href='file:///etc/hostname'/></g>",
      "<circle id='a' r='1'/>\n<circle id='a' r='1'/>",
      "<circle id='a' r='1'/>\n<circle r='1'/>",
      "\n<g id='a'/>",
      "\n<g id='a'><use href='#a'/></g>",
      "\n<circle id='a' r='1' slice='wide'/>",
      "\n<circle id='a' r='1' no:such='namespace'/>",
      "<g id='a'>\n<path d='M0 0L10 10 L20 Z'/></g>",
      "<g id='a'>\n<path d='M0 0Q10 10 20'/></g>",
  };
  int number = 0;
  for (const char* elements : cases) {
    // A new sheet name for each case keeps it apart from those already read and ties the message
    // to its file.
    const std::string sheet = fmt::format("bad{}", number++);
    WriteSheet(sheet, elements);
    EXPECT_THAT([&] { Load(sheet + "#a"); },
                ThrowsMessage<ContentError>(HasSubstr(sheet + ".svg:3:")))
        << elements;
  }
}

}  // namespace
}  // namespace engine
