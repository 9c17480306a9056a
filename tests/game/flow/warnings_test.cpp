/*
 * Follows a fail-flow warning from the registry that collects it, through the pager that turns it
 * into a page, to the host that adds a view to that page. Providers and loaders are replaced by
 * small fakes, so a test can make one fail or hold back its answer. Pager tests build the real
 * content and move the clock through a slide, which makes their waits depend on its timing.
 */
#include "engine/async/task_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/mirrored.h"
#include "game/flow/warnings/warning_pager.h"
#include "game/flow/warnings/warning_registry.h"
#include "game/flow/warnings/warning_text.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using Type = FailFlowWarningType;

FailFlowWarningData Progress(std::string id) { return {Type::EventProgress, id, {}, nullptr}; }

// The id decides the answer: "broken" fails, an empty id has no warning, and any other id gives
// one warning with that id.
struct Provider final : IFailFlowWarningProvider {
  explicit Provider(std::string id) : id(std::move(id)) {}
  Task<std::optional<FailFlowWarningData>> GetWarningAsync(FailFlowContext,
                                                           CancellationToken) override {
    if (id == "broken") throw IoError(id);
    co_return id.empty() ? std::nullopt : std::optional(Progress(id));
  }
  std::string id;
};

struct Ladder final : FailFlowWarningContent {
  void Show(const FailFlowWarningData&) override { ++shows; }
  int shows = 0;
};
REGISTER_COMPONENT(Ladder);

// Holds each load until the test completes ready, so that pages can change while a load is under
// way. Loads are counted before the wait, which makes a shared load visible as a single one.
struct SlowLoader final : IFailFlowWarningContentLoader {
  Task<Ref<FailFlowWarningContent>> InstantiateAsync(std::string, Ref<Object> parent,
                                                     CancellationToken) override {
    ++loads;
    co_await ready.GetTask();
    co_return made = Object::Create("ladder", parent)->Add<Ladder>();
  }
  void Release(const Ref<FailFlowWarningContent>& instance) override { DestroyNow(instance); }
  TaskSource<> ready;
  Ref<Ladder> made;
  int loads = 0;
};

using WarningsTest = EngineTest;

TEST_F(WarningsTest, ProvidersComeBetweenTheMistakesAndTheLife) {
  const auto ids = [&](bool costsALife) {
    List<std::string> found;
    for (const auto& warning :
         Await(FailFlowWarningRegistry::GetWarningsAsync({1, "main_1", 1, 5, ""}, costsALife)))
      found.push_back(warning.definitionId);
    return found;
  };
  const auto quest = std::make_shared<Provider>("quest");
  FailFlowWarningRegistry::Register(quest);
  for (const auto id : {"broken", "", "arena"})
    FailFlowWarningRegistry::Register(std::make_shared<Provider>(id));
  // "quest" is now registered twice but listed once. Disposing this registration removes it
  // altogether; the earlier one does not bring it back.
  Disposable again = FailFlowWarningRegistry::Register(quest);
  EXPECT_THAT(ids(true), ElementsAre("mistakes", "arena", "quest", "life_loss"));
  again.Dispose();
  EXPECT_THAT(ids(false), ElementsAre("mistakes", "arena"));
  // The broken provider fails once in each of the two calls of ids, and the other warnings still
  // arrive.
  EXPECT_EQ(LogCount("provider failed: broken"), 2);
}

TEST_F(WarningsTest, PlaceholdersAreFilledInOrderAndUnknownOnesStay) {
  // Filling in a gives "{b} {b} {x}", and filling in b then gives "2 2 {x}". In the opposite
  // order, {b} would be left standing. With no value for x, its placeholder stays.
  EXPECT_EQ(FailFlowWarningTemplateFormatter::Format("{a} {a} {x}", {{"a", "{b}"}, {"b", "2"}}),
            "2 2 {x}");
}

TEST_F(WarningsTest, ThePagerPrefersRegisteredDefinitionsAndIgnoresTurnsWhileSliding) {
  const auto scene = Build("Canvas:\n/pager: {use: content/flow/warnings}\n/next: {Button: }");
  const auto pager = scene->GetInChildren<WarningPager>();
  const auto next = scene->GetInChildren<Button>();
  // Only a title is given, so the page shows "Continue?" and logs the missing description.
  FailFlowWarningDefinitionRegistry::Register({.definitionId = "life_loss",
                                               .warningType = Type::LifeLoss,
                                               .titleLocalizedString = "fail_flow.title"});
  pager->Begin({FailFlowWarningData(Type::Mistakes, {{"mistake_count", "5"}}), Progress("odd"),
                FailFlowWarningData(Type::LifeLoss)},
               next, {".title", "No definition for"});
  EXPECT_THAT(pager->descriptionText->Text(), testing::HasSubstr(": 5."));

  EXPECT_EQ(pager->Next(), WarningPager::Turn::Advanced);
  // The first turn has started a slide. Until it ends, further turns are ignored and the button is
  // disabled, so a double tap cannot skip a page.
  EXPECT_EQ(pager->Next(), WarningPager::Turn::Ignored);
  EXPECT_FALSE(next->interactable);
  Advance(0.5);
  // "odd" has no definition, so its title is empty and not left over from the page before.
  EXPECT_EQ(pager->titleText->Text(), "");
  EXPECT_TRUE(Logged("No definition for EventProgress:odd."));

  pager->Next();
  // After 0.25 s the texts are already those of the new page but the slide is still running, so
  // Hide has to give the button back in the middle of it.
  Advance(0.25);
  EXPECT_EQ(pager->titleText->Text(), "Continue?");
  EXPECT_TRUE(Logged("requires an assigned LocalizedString for life_loss.description."));
  pager->Hide();
  EXPECT_TRUE(next->interactable);
  EXPECT_EQ(pager->Next(), WarningPager::Turn::PastTheEnd);
}

TEST_F(WarningsTest, TheNextPageComesFromWhereTheReaderIsHeading) {
  // Reading left to right, the old page leaves to the left (-1) and is still there at 0.15 s; at
  // 0.25 s the new page comes in from the right (1). Reading right to left swaps the sides.
  for (const auto [rightToLeft, onwards] : {std::pair{false, -1}, {true, 1}}) {
    ReadingDirection::Set(rightToLeft);
    const auto pager =
        Build("Canvas:\n/pager: {use: content/flow/warnings}")->GetInChildren<WarningPager>();
    pager->Begin({FailFlowWarningData(Type::Mistakes, {{"mistake_count", "5"}}),
                  FailFlowWarningData(Type::LifeLoss)},
                 {}, {".title", "No definition for"});
    const auto side = [&] { return pager->warningPanel->AnchoredPosition().x > 0 ? 1 : -1; };
    pager->Next();
    Advance(0.15);
    EXPECT_EQ(side(), onwards) << rightToLeft;
    Advance(0.1);
    EXPECT_EQ(side(), -onwards) << rightToLeft;
  }
  // The direction is shared by the whole program, so it is put back for the tests that follow.
  ReadingDirection::Set(false);
}

// A warning's view can make its page taller than the pager was made: the pager grows to hold all of
// the page, and is its own size again without the view.
TEST_F(WarningsTest, ThePagerGrowsWithItsPage) {
  const auto pager =
      Build("Canvas:\n/pager: {use: content/flow/warnings}")->GetInChildren<WarningPager>();
  pager->Begin({FailFlowWarningData(Type::Mistakes, {{"mistake_count", "5"}})}, {},
               {".title", "No definition for"});
  const Ref<Rect> own = Rect::Of(pager->GetObject());
  // The height is read after two steps, here and after each change, to give the layout time to
  // settle.
  Step(2);
  EXPECT_EQ(own->Height(), 540);
  const Ref<Rect> view = Rect::Create("ladder", pager->warningContentRoot, {760, 200});
  Step(2);
  // A view 200 high has to lift the pager from 540 to beyond 700. The two box checks then make
  // sure that the view at the bottom and the image at the top are both inside.
  EXPECT_GT(own->Height(), 700);
  EXPECT_GE(view->WorldBox().min.y, own->WorldBox().min.y);
  EXPECT_LE(pager->warningImage->GetObject()->Get<Rect>()->WorldBox().max.y, own->WorldBox().max.y);
  view->GetObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(own->Height(), 540);
}

TEST_F(WarningsTest, ALateViewIsKeptButNotShownOverANewerPageNorKeptAfterRelease) {
  const auto loader = std::make_shared<SlowLoader>();
  FailFlowWarningContentHost host(CreateScene("root"), loader);
  const FailFlowWarningDefinition ladder{.contentReference = "ladder"};
  host.Preload(ladder);
  // Joins the load that Preload began. The plain page is asked for before that load ends, so the
  // view arrives late and must stay hidden.
  host.Show(ladder, Progress("arena"));
  host.Show({}, Progress("plain"));
  loader->ready.TrySetResult();
  const Ref<Ladder> view = loader->made;
  EXPECT_FALSE(view->IsActiveSelf());

  host.Show(ladder, Progress("arena"));
  EXPECT_TRUE(view->IsActiveSelf());
  // The view was told to show only now, not when it arrived, and no second load was needed.
  EXPECT_EQ(view->shows, 1);
  EXPECT_EQ(loader->loads, 1);

  // The old source is already completed, so a new one is needed to hold back the load of "other".
  // ReleaseAll comes while it is under way, and the view that arrives afterwards is destroyed as
  // well.
  loader->ready = {};
  host.Show({.contentReference = "other"}, Progress("arena"));
  host.ReleaseAll();
  loader->ready.TrySetResult();
  EXPECT_FALSE(view || loader->made);
}

TEST_F(WarningsTest, AFileThatIsNoViewLeavesThePageWithout) {
  AddressablesFailFlowWarningContentLoader loader;
  const auto root = CreateScene("root");
  EXPECT_FALSE(Await(loader.InstantiateAsync("content/ui/icon", root, {})));
  EXPECT_FALSE(Await(loader.InstantiateAsync("content/ui/absent", root, {})));
  // The icon loads but has no warning content on its root, so its instance has to go. A step
  // passes before the children are counted.
  Step();
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_TRUE(Logged("content/ui/icon has no FailFlowWarningContent on its root."));
  EXPECT_TRUE(Logged("content/ui/absent failed to load"));
}

}  // namespace
}  // namespace pondero
