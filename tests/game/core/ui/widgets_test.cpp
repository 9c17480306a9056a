/*
 * Checks the layout widgets by their resulting sizes and positions, and the page reveal by what
 * can be seen at given moments. Scenes are built from YAML with round sizes so that the expected
 * numbers can be worked out by hand. The recycled list writes index and place into each row, which
 * lets a whole arrangement be compared as one string. The reveal tests keep their page in the
 * fixture, because the steps refer to objects in it.
 */
#include <set>

#include "engine/base/paths.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/core/ui/widgets/centered_grid_layout_group.h"
#include "game/core/ui/widgets/fitters.h"
#include "game/core/ui/widgets/info_page_reveal.h"
#include "game/core/ui/widgets/recycled_list.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class RecycledListTest : public EngineTest {
 protected:
  RecycledListTest() {
    _list = Build(R"(
      Canvas:
      /scroll:
        Rect: {size: 450}
        ScrollView:
        RecycledList: {spacing: 10, pinnedScale: 0.9}
        /content: {Rect: fill-top}
        /itemTemplate: {active: false, Rect: fill-top, Label: }
        /pinArea: {Rect: fill})")
                ->GetInChildren<RecycledList>();
    // Rows are 100 high with gaps of 10, so one starts every 110 units. The label shows
    // "index@place", and the two differ only while a row is being moved.
    _list->Show<Label>(100, [this](Ref<Label> row, int index) {
      row->SetText(fmt::format("{}@{}", index, _list->PlaceOf(index)));
    });
  }

  // From the top.
  std::string Rows() const {
    auto rows = _list->scroll->content->GetAllInChildren<Label>();
    // Views are reused in no fixed order, so they are sorted by height. Up is positive, hence the
    // minus sign, and the text settles ties.
    std::ranges::sort(
        rows, {}, [](const auto& row) { return std::pair(-row->LocalPosition().y, row->Text()); });
    std::string texts;
    for (const auto& row : rows) texts += row->Text() + " ";
    return texts;
  }

  Ref<RecycledList> _list;
};

TEST_F(RecycledListTest, KeepsViewsOnlyForTheRowsInSight) {
  // Rows 0 to 4 touch the 450 units in view, the last with 10 of them, and row 5 is kept ready
  // beyond the edge.
  EXPECT_EQ(Rows(), "0@0 1@1 2@2 3@3 4@4 5@5 ");
  int scrolls = 0;
  _list->Scrolled.Subscribe([&] { ++scrolls; });
  _list->ScrollToCenter(99);
  Step(3);
  EXPECT_EQ(scrolls, 1);
  // The last row cannot be centred, so the offset stops at the end: 100 rows of 100 and 99 gaps of
  // 10 make 10990, less the view's 450.
  EXPECT_EQ(_list->ScrollOffset(), 10990 - 450);
  EXPECT_EQ(Rows(), "94@94 95@95 96@96 97@97 98@98 99@99 ");
  // The far jump reuses the six views instead of adding new ones.
  EXPECT_EQ(_list->scroll->content->ChildCount(), 6);
}

TEST_F(RecycledListTest, APinnedRowSticksToTheEdge) {
  _list->Pin(1);
  const auto pin = _list->pinArea->Child(0)->Get<Rect>();
  // The pinned row lives in the pin area, so the content has a gap at its place.
  EXPECT_EQ(Rows(), "0@0 2@2 3@3 4@4 5@5 ");
  EXPECT_EQ(pin->AnchoredPosition().y, -110);
  EXPECT_EQ(pin->Scale().x, 1);
  _list->scroll->SetOffset(2000);
  Step();
  // The row's own place has scrolled out above, so it is held at the top edge and shrunk to the
  // pinned scale.
  EXPECT_EQ(pin->AnchoredPosition().y, 0);
  EXPECT_EQ(pin->Scale().x, 0.9f);
  // An empty list has no row 1 left to pin, so the pinned view must be hidden.
  _list->Show<Label>(0, [](Ref<Label>, int) {});
  EXPECT_FALSE(pin->IsActiveSelf());
}

TEST_F(RecycledListTest, AMovingRowPushesThoseItPasses) {
  // Places run from 0 to 99, so 100 is refused before anything moves.
  EXPECT_THROW(_list->BeginMove(2, 100), OutOfRangeError);
  _list->BeginMove(2, 7);
  _list->SetMoveProgress(0.5f);
  // Halfway from 2 to 7 is 4.5, given as place 5. Rows 3 and 4 have been passed and each moved
  // back by one. Views now reach one row past the target, so that nothing is missing along the
  // way.
  EXPECT_EQ(Rows(), "0@0 1@1 3@2 4@3 2@5 5@5 6@6 7@7 8@8 ");
  // Progress beyond 1 is accepted. Ending the move puts the rows back by index: the list only
  // shows a move, and reordering the data is left to its owner.
  _list->SetMoveProgress(5);
  _list->EndMove();
  EXPECT_EQ(Rows(), "0@0 1@1 2@2 3@3 4@4 5@5 ");
}

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, TheCenteredGridBalancesAndCentresItsRows) {
  const auto grid = Build(R"(
    {Rect: {size: [800, 500]}, CenteredGridLayoutGroup: {spacing: 20}, /a: , /b: , /c: , /d: , /e: })")
                        ->Get<CenteredGridLayoutGroup>();
  // Rows are kept nearly equal in length: 5 items become 3 + 2 and not 4 + 1, and 11 become 4 + 4
  // + 3. No items still count as one column.
  for (const auto& [items, columns] :
       std::map<int, int>{{0, 1}, {4, 4}, {5, 3}, {7, 4}, {10, 5}, {11, 4}})
    EXPECT_EQ(grid->CalculateBalancedColumnCount(items), columns) << items;
  RebuildLayout(grid);
  EXPECT_EQ(Rect::Of(grid->Find("a"))->Size(), Vec2(175, 175));
  // Cells of 175 with gaps of 20 lie 195 apart. The three in the top row sit at -195, 0 and 195,
  // and the two below are centred at -97.5 and 97.5.
  EXPECT_EQ(grid->Find("a")->LocalPosition(), Vec3(-195, 97.5f));
  EXPECT_EQ(grid->Find("e")->LocalPosition(), Vec3(97.5f, -97.5f));
}

TEST_F(WidgetsTest, FittersScaleContentToTheRoom) {
  // A bare Rect is 100 by 100, so a box of 200 by 50 gives the smaller ratio, 0.5. With two
  // children the scaler leaves them alone. The height fitter shrinks but does not enlarge, and the
  // last case subtracts the padding on both sides: (420 - 20) / 500 = 0.8.
  const std::pair<const char*, float> cases[] = {
      {"{Rect: {size: [200, 50]}, RectTransformUniformScaler: , /a: {Rect: }}", 0.5f},
      {"{Rect: {size: 300}, RectTransformUniformScaler: {allowUpscale: false}, /a: {Rect: }}", 1},
      {"{Rect: {size: 50}, RectTransformUniformScaler: {minScale: 0.8}, /a: {Rect: }}", 0.8f},
      {"{Rect: {size: 50}, RectTransformUniformScaler: , /a: {Rect: }, /b: {Rect: }}", 1},
      {"{Rect: {size: [1080, 1600]}, /a: {ReferenceHeightFitter: 1920}}", 1600.f / 1920},
      {"{Rect: {size: [1080, 2000]}, /a: {ReferenceHeightFitter: 1920}}", 1},
      {"{Rect: {size: 420}, /a: {Row: , ShrinkToFitWidth: {bounds: .., padding: 10}, /b: {Rect: "
       "{size: 500}}}}",
       0.8f},
  };
  for (const auto& [yaml, scale] : cases) {
    const auto root = Build(yaml);
    RebuildLayout(root);
    EXPECT_FLOAT_EQ(root->Find("a")->Scale().x, scale) << yaml;
  }
  // 2400 is 1.25 times the 1920 that goes with this width, so the size grows from 5 to 6.25 and
  // the same width stays in view.
  EXPECT_FLOAT_EQ(CameraSizeFixer::SizeFor({1080, 2400}, 5), 6.25f);
  EXPECT_EQ(CameraSizeFixer::SizeFor({1080, 1920}, 4), 4);
}

// The sunbeams are one beam's picture drawn twelve times, turned about the centre: whatever their
// size, the beams meet there and together fill the box that the whole takes.
TEST_F(WidgetsTest, SunbeamsMeetAtTheCentreAndFillTheirBox) {
  for (const float size : {380.f, 2300.f}) {
    const auto rays =
        Build(
            fmt::format("{{Canvas: , /rays: {{use: content/ui/rays, with: {{size: {}}}}}}}", size))
            ->Find("rays");
    RebuildLayout(rays);
    // The box starts inside out, with its minimum above its maximum, so the first beam replaces
    // all four edges.
    Box all{{size, size}, {-size, -size}};
    std::set<std::string> pictures;
    for (const Ref<Object>& beam : rays->Children()) {
      EXPECT_LT(beam->LocalPosition().Length(), 0.001f * size) << beam->Name();
      const Box box = Rect::Of(beam)->BoxIn(rays);
      all = {{std::min(all.min.x, box.min.x), std::min(all.min.y, box.min.y)},
             {std::max(all.max.x, box.max.x), std::max(all.max.y, box.max.y)}};
      pictures.emplace(beam->Get<Image>()->image.Name());
    }
    EXPECT_EQ(rays->ChildCount(), 12);
    EXPECT_EQ(pictures.size(), 1);
    // The maxima are negated so that all four edges can be compared with the same value.
    for (const float edge : {all.min.x, all.min.y, -all.max.x, -all.max.y})
      EXPECT_NEAR(edge, -size / 2, 0.02f * size) << size;
  }
}

TEST_F(WidgetsTest, EveryTemplateOfTheKitLoads) {
  // The folder is read at run time, so a new template is covered without a change here. Subfolders
  // are not searched.
  for (const auto& file : std::filesystem::directory_iterator(AssetPath("content/ui"))) {
    if (file.path().extension() == ".yaml") EXPECT_NO_THROW(LoadScene(file)) << file;
  }
  Step();
}

class InfoPage : public Component {
 public:
  // Being a field of a component lets the steps be written in YAML, with their pieces given by
  // object name.
  InfoPageRevealSteps steps;
  FIELDS(Component, steps)
};
REGISTER_COMPONENT(InfoPage);

class InfoPageRevealTest : public EngineTest {
 protected:
  // Each call builds a new page and keeps it in the fixture, so the steps refer to the page built
  // last.
  InfoPageRevealSteps Steps(const std::string& steps) {
    _page = Build("{InfoPage: {steps: " + steps + R"(}, /one: {Image: }, /text1: {Label: },
                   /arrow: {Image: }, /two: {Image: }, /text2: {Label: }})");
    return _page->Get<InfoPage>()->steps;
  }
  std::string Seen() const {
    std::string names;
    for (const auto& graphic : _page->GetAllInChildren<Graphic>()) {
      // A piece counts as seen as soon as it is no longer fully transparent, so one that is still
      // fading in is listed.
      if (graphic->color.a > 0) names += graphic->Name() + " ";
    }
    return names;
  }

  Ref<Object> _page;
};

TEST_F(InfoPageRevealTest, RevealsOverlappingStepsWhileTheGameIsPaused) {
  InfoPageReveal reveal(
      "Page",
      Steps("[{image: one, texts: [text1], arrowAfterStep: arrow}, {image: two, texts: [text2]}]"),
      0.4f, 0.3f, 0.2f, 0.5f, 0.5f);
  // With the time scale at 0 the reveal can advance only on real time.
  Time::SetScale(0);
  reveal.Prepare();
  // Preparing twice in a row must not spoil the look that the pieces return to, although the
  // second call finds them already hidden.
  reveal.Prepare();
  const Task<> playing = reveal.PlayAsync();
  Advance(0.3);
  EXPECT_EQ(Seen(), "one text1 ");
  Advance(0.1);
  EXPECT_EQ(Seen(), "one text1 arrow ");
  Advance(0.5);
  EXPECT_FALSE(playing.IsDone());
  Advance(0.1);
  EXPECT_TRUE(playing.IsDone());
  EXPECT_EQ(_page->Find("two")->Scale().x, 1);

  reveal.Prepare();
  reveal.PlayAsync();
  // Stopped almost at the start, the reveal must still be completed in one go, and the frame that
  // follows must not let the stopped run hide anything again.
  reveal.Stop();
  reveal.Complete();
  Step();
  EXPECT_EQ(Seen(), "one text1 arrow two text2 ");
}

TEST_F(InfoPageRevealTest, NamesTheFaultyPiece) {
  // Each case has one fault, and the message gives its path with indices from 0. "[~]" is a null
  // step, while "image: {}" is an element that refers to nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "at least one reveal step."},
      {"[~]", "a reveal step for revealSteps[0]."},
      {"[{texts: [text1]}]", "an image reveal element for revealSteps[0]."},
      {"[{image: {}}]", "a CanvasGroup or Graphic reference for revealSteps[0].image."},
      {"[{image: one}]", "at least one text element for revealSteps[0]."},
      {"[{image: one, texts: [text1, ~]}]", "a text reveal element for revealSteps[0].texts[1]."},
  };
  for (const auto& [steps, what] : cases) {
    InfoPageReveal reveal("Page", Steps(steps), 1, 1, 1, 1, 1);
    // The constructor accepts faulty steps; the check comes in Prepare, before anything is played.
    EXPECT_THAT([&] { reveal.Prepare(); }, testing::ThrowsMessage<InvalidOperationError>(
                                               std::string("Page requires ") + what));
  }
}

}  // namespace
}  // namespace pondero
