/*
 * Checks small helpers with little in common: a dictionary that loads from scene text, a countdown
 * in real time, the parameters of the rewarded event, and the arithmetic of scrolling an item into
 * view. Each test builds what it needs and shares no state with the others, apart from
 * DictionaryHolder, which gives the dictionaries a component to be loaded into.
 */
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/helpers/scroll_rect_extensions.h"
#include "game/core/helpers/serializable_dictionary.h"
#include "game/core/helpers/timer.h"
#include "game/core/services/level_identity.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using GameHelpersTest = EngineTest;

class DictionaryHolder : public Component {
 public:
  SerializableDictionary<int, std::string> names;
  SerializableDictionary<Ref<Object>, Ref<Object>> pairs;
  FIELDS(Component, names, pairs)
};
// Registration lets scene text name the component; FIELDS above does the same for its two
// dictionaries.
REGISTER_COMPONENT(DictionaryHolder);

TEST_F(GameHelpersTest, ADictionaryLoadsFromListsOrAMappingAndFollowsAClone) {
  const auto holder = Build(R"(
/holder:
  DictionaryHolder: {names: {keyData: [1, 2, 1, 4], valueData: [A, B, C]}, pairs: {key: lock}}
  /key:
  /lock:)")
                          ->GetInChildren<DictionaryHolder>();
  // The repeated key 1 takes its last value, C, and key 4 has no value and is left out.
  EXPECT_THAT(holder->names.Serialize().valueData, ElementsAre("C", "B"));
  const auto copy = Clone(holder);
  // The copy must refer to its own children, not to those of the original.
  EXPECT_EQ(copy->pairs.At(copy->Find("key")), copy->Find("lock"));
  EXPECT_THROW(Build("DictionaryHolder: {pairs: {keyData: [~], valueData: [.]}}"), ContentError);
}

TEST_F(GameHelpersTest, ATimerTicksInWholeRealSecondsAndCatchesUp) {
  Time::SetScale(0);
  const Ref<Object> scene = Build("/timer: {Timer: }");
  const auto timer = FindComponent<Timer>();
  // The timer has to outlive the scene that created it.
  DestroyNow(scene);
  std::vector<double> left;
  timer->OnRemainingTimeChanged.Subscribe(
      [&](TimeSpan time) { left.push_back(time.TotalSeconds()); });
  timer->Run(TimeSpan::Zero());
  timer->Run(TimeSpan::FromSeconds(4.5));
  Advance(1.1);
  // One frame of 2.4 seconds brings the elapsed time to 3.5. Two whole seconds pass in it but are
  // reported once, as 4.5 - 3 = 1.5. The run of zero length above reports nothing.
  Time::BeginFrame(2.4);
  Advance(3);
  EXPECT_THAT(left, ElementsAre(4.5, 3.5, 1.5, 0.5, 0));
  EXPECT_FALSE(timer->IsEnabled());
}

TEST_F(GameHelpersTest, TheRewardedEventPadsItsNumbers) {
  struct Level : ICurrentLevel {
    std::string LevelID() override { return "main_157"; }
    int LevelNo() override { return 7; }
    int StageNo() override { return 2; }
  };
  struct Analytics : platform::IAnalytics {
    void LogEvent(const std::string& name, const EventParameters& parameters) override {
      sent = name;
      for (const auto& parameter : parameters)
        sent += " " + parameter.name + "=" + parameter.value.Text();
    }
    std::string sent;
  };
  Wire<ICurrentLevel, Level>();
  const Analytics& analytics = Wire<platform::IAnalytics, Analytics>();
  FirebaseEventManager::InitAsync();
  FirebaseConstants::SendRewardedEvent("shop", "");
  // The event may wait in the queue for a frame, so time must pass before it is read.
  Advance(1);
  EXPECT_EQ(analytics.sent,
            "c_ad_rewarded_shop level_id=main_157 level_no=0007 stage=02 source=unknown");
}

TEST_F(GameHelpersTest, ScrollsJustFarEnough) {
  // The view is 400 high, and 1 is the top. Content of 1000 scrolls over 600, so showing a bottom
  // edge at 800 means moving 400: 1 - 400 / 600 = 1/3. An item taller than the view is aligned by
  // its top, 1 - 300 / 600 = 0.5. An overhang of 0.4 is ignored, and content shorter than the view
  // keeps its position.
  const struct {
    float content, top, bottom, current, expected;
  } cases[] = {{1000, 100, 200, 1, 1},     {1000, 700, 800, 1, 1 / 3.f},
               {1000, 150, 200, 0, 0.75f}, {1000, 300, 900, 1, 0.5f},
               {1000, 300, 400.4f, 1, 1},  {300, 700, 800, 0.2f, 0.2f}};
  for (const auto& c : cases)
    EXPECT_NEAR(
        ScrollRectExtensions::ScrollPositionToShow(c.content, 400, c.top, c.bottom, c.current),
        c.expected, 1e-5);
}

}  // namespace
}  // namespace pondero
