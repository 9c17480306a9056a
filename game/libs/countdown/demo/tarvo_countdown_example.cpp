/*
 * Shows the countdown library in use: a button subscribes to the end of two countdowns and starts
 * a routine that creates five with differing options, while a second component writes the
 * remaining times into labels. The two components hold no reference to each other and meet only
 * through the ids that ExampleId builds. Each keeps its subscription handles in a list and ends
 * the subscriptions by clearing it.
 */
#include "engine/ui/label.h"
#include "game/libs/countdown/demo/countdown_demo.h"
#include "game/libs/countdown/storage/player_prefs_countdown_storage.h"
#include "game/libs/countdown/tarvo_countdown_helper.h"

namespace pondero {
namespace {

using Subscriptions = std::vector<TarvoCountdownHelper::Handle>;

std::string ExampleId(int number) { return fmt::format("example{}", number); }

// Makes five countdowns, one of each kind, two seconds apart.
class TarvoCountdownExample : public CountdownDemo {
 public:
  void OnStart() override {
    StartManager(PlayerPrefsCountdownStorage::DEFAULT_KEY_PREFIX);
    AddControl("StartTest", [this] { StartTest(); });
  }

  void OnDestroy() override { _subscriptions.clear(); }

  void StartTest() {
    // Without this, a second press would leave two callbacks for the same end, and each would log
    // it.
    _subscriptions.clear();
    for (const std::string& id : {ExampleId(1), ExampleId(2)}) {
      _subscriptions.push_back(
          TarvoCountdownHelper::SubscribeOnEnd(id, [id] { Log::Info("{} ended!", id); }));
    }
    StartRoutine(CreateExamples());
  }

 private:
  static Routine CreateExamples() {
    struct Step {
      int number;
      double minutes;
      CountdownOptions options;
      float pause = 2;
    };
    // Example 5 comes three times. Its first 1.2 minutes, or 72 seconds, are far from over when
    // the second try follows 2 seconds later; the third comes after 5 more, with overwriteIfExists
    // left at its default.
    static constexpr Step kSteps[] = {
        {1, 1, {}},
        {2, 1.5, {.useUnscaledTime = false, .overwriteIfExists = false}},
        {3, 2, {.overwriteIfExists = false, .start = false}},
        {4, 2.5, {.runOnlyGameplay = true, .overwriteIfExists = false}},
        {5, 1.2, {.overwriteIfExists = false}},
        {5, 2.5, {.runOnlyGameplay = true, .overwriteIfExists = false}, 5},  // Is refused.
        {5, 2, {.start = false}, 0},
    };
    for (const Step& step : kSteps) {
      Create(ExampleId(step.number), "", step.minutes, step.options);
      co_await Delay(step.pause);
    }
  }

  Subscriptions _subscriptions;
};

// Shows the five as minutes and seconds.
class TarvoCountdownExampleUI : public Component {
 public:
  List<Ref<Label>> texts;
  FIELDS(Component, texts)

  void OnEnable() override {
    // Labels count from 0 and ids from 1, so texts[0] shows example1.
    for (int i = 0; i < texts.Count(); ++i) {
      _subscriptions.push_back(TarvoCountdownHelper::SubscribeOnRemainingTimeChange(
          ExampleId(i + 1), [text = texts[i]](TimeSpan left) {
            text->SetText(fmt::format("{:02}:{:02}", left.Minutes(), left.Seconds()));
          }));
    }
  }

  // Pairs with OnEnable, so that enabling the component again does not subscribe its labels twice.
  void OnDisable() override { _subscriptions.clear(); }

 private:
  Subscriptions _subscriptions;
};

REGISTER_COMPONENT(TarvoCountdownExample);
REGISTER_COMPONENT(TarvoCountdownExampleUI);

}  // namespace
}  // namespace pondero
