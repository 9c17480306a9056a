/*
 * Runs the countdown checks from a control and logs one report. RunAllTests first deletes the
 * stored countdowns, then runs the groups of checks in turn; each check creates or changes
 * countdowns through the manager and states what must hold through Expect. A failed expectation
 * throws, Check turns that into a failed result, and the next check goes on. The results gather in
 * _results, which PrintReport reads at the end.
 */
#include "game/libs/countdown/demo/check_runner.h"

#include "game/libs/countdown/demo/manual_checks.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {
namespace {

using enum TarvoCountdownStatus;
using Manager = TarvoCountdownManager;
using Manual = TarvoCountdownTest;

template <class... Args>
void Expect(bool holds, fmt::format_string<Args...> failure, Args&&... args) {
  // The message is formatted only on failure, but its arguments are evaluated by the caller in
  // either case, so they must be valid even when the check holds.
  if (!holds) throw Error(fmt::format(failure, std::forward<Args>(args)...));
}

// Lets a check use the countdown straight away: a null one throws here and fails that check before
// anything is read through it.
CountdownPtr Made(CountdownPtr countdown) {
  Expect(countdown != nullptr, "The countdown was not created");
  return countdown;
}

}  // namespace

REGISTER_COMPONENT(TarvoCountdownTestRunner);

void TarvoCountdownTestRunner::OnStart() {
  StartManager(TEST_KEY_PREFIX);
  AddControl("RunAllTests", [this] { RunAllTests(); });
}

Task<> TarvoCountdownTestRunner::RunAllTests() {
  _results.clear();
  if (Manager::IsInitialized()) {
    // Countdowns left by an earlier run would otherwise meet the checks, which use the same fixed
    // ids each time.
    co_await Manager::DeleteAllAsync();
    RunStorageChecks();
    const Task<bool> deleteAll = Manual::Test_DeleteAllAsyncVerification();
    // The wait stands outside Check, which takes a plain function and cannot await. The result is
    // read inside it, so that a false outcome is recorded like any other failure.
    co_await WhenAny(deleteAll);
    Check("DeleteAllAsyncVerification",
          [&] { Expect(deleteAll.Result(), "Countdowns still in memory"); });
    RunRefusalChecks();
    RunCountdownChecks();
  } else {
    // The report is still printed, with this single failure: "Total: 0/1 passed", as a warning.
    _results.push_back({"Init", false, "The manager is not initialized"});
  }
  PrintReport();
}

void TarvoCountdownTestRunner::RunStorageChecks() {
  Check("CrossCategoryOverwrite", [] {
    Manual::Test_CrossCategoryOverwrite();
    const std::string category = Manual::CategoryOf("overwrite_test_id");
    Expect(category == "CatB", "Expected CatB, got {}", category);
  });
  Check("SameCategoryOverwrite", [] {
    Manual::Test_SameCategoryOverwrite();
    const CountdownPtr kept = Manager::GetCountdown("same_cat_overwrite_id");
    // The message argument is worked out even when the check holds, and also when the countdown is
    // missing, hence the second test for null.
    Expect(kept && kept->InitialDuration() == TimeSpan::FromMinutes(5), "Expected 5min, got {}",
           kept ? kept->InitialDuration().ToString() : "");
  });
  Check("ZombieDelete", [] {
    Manual::Test_ZombieDelete();
    Expect(!Manual::Exists("zombie_test_id"), "Countdown still exists after delete");
  });
  Check("DefaultCategoryNormalization", [] {
    Manual::Test_DefaultCategoryNormalization();
    const std::string first = Manual::CategoryOf("default_test_null");
    const std::string second = Manual::CategoryOf("default_test_empty");
    Expect(first == "default" && second == "default", "c1={}, c2={}", first, second);
  });
  Check("MetadataKeyCollision",
        [] { Expect(Manual::Test_MetadataKeyCollision(), "Some countdowns failed to create"); });
  Check("DeleteLastItemCleansMetadata",
        [] { Expect(Manual::Test_DeleteLastItemCleansMetadata(), "Re-create failed"); });
  Check("MultiCategoryTracking", [] {
    Manual::Test_MultiCategoryTracking();
    const bool first = Manual::Exists("multi_1"), second = Manual::Exists("multi_2"),
               third = Manual::Exists("multi_3");
    // Only the middle countdown may be gone. The message gives all three states, which tells a
    // deletion that did nothing from one that took too much.
    Expect(first && !second && third, "multi_1={}, multi_2={}, multi_3={}", TrueOrFalse(first),
           TrueOrFalse(second), TrueOrFalse(third));
  });
  Check("SpecialCharactersInCategory",
        [] { Expect(Manual::Test_SpecialCharactersInCategory(), "Some failed"); });
}

void TarvoCountdownTestRunner::RunRefusalChecks() {
  Check("EmptyId_Rejects", [] { Expect(!Create("", "Cat", 1), "Expected null for empty ID"); });
  Check("ZeroDuration_Rejects",
        [] { Expect(!Create("zero_dur_id", "Cat", 0), "Expected null for zero duration"); });
  Check("OverwriteIfExistsFalse_Rejects", [] {
    // This call only puts the id in place. Were it to create nothing, the second call would find
    // the id free, and the check would fail for that reason.
    Create("overwrite_false_id", "Cat", 5);
    Expect(!Create("overwrite_false_id", "Cat", 10, {.overwriteIfExists = false}),
           "Expected null when overwriteIfExists=false");
  });
  Check("GetCountdown_NonExistent_ReturnsNull",
        [] { Expect(!Manual::Exists("nonexistent_id_xyz"), "Expected null for non-existent ID"); });
  Check("DeleteCountdown_NonExistent_ReturnsFalse", [] {
    Expect(!Manager::DeleteCountdown("nonexistent_delete_id_xyz"),
           "Expected false for non-existent ID");
  });
}

void TarvoCountdownTestRunner::RunCountdownChecks() {
  Check("CreateCountdown_StartFalse_NotRunning", [] {
    const CountdownPtr countdown = Made(Create("start_false_id", "Cat", 5, {.start = false}));
    Expect(countdown->Status() == Ready && !countdown->IsRunning(), "Status={}, IsRunning={}",
           countdown->Status(), TrueOrFalse(countdown->IsRunning()));
  });
  Check("AddTime_IncreasesRemaining", [] {
    const CountdownPtr countdown = Made(Create("addtime_id", "Cat", 10));
    const double before = countdown->RemainingTime().TotalMinutes();
    countdown->AddTime(TimeSpan::FromMinutes(5), /*startIfOver=*/false);
    const double after = countdown->RemainingTime().TotalMinutes();
    // Only the direction is compared, not the sum: from 10 minutes the result should be near 15,
    // but the clock may run between the two readings.
    Expect(after > before, "before={:.1f}min, after={:.1f}min", before, after);
  });
  Check("ResetCountdown_RestoresInitialDuration", [] {
    const CountdownPtr countdown = Made(Create("reset_id", "Cat", 10));
    countdown->StartCountdown();
    countdown->ResetCountdown();
    const TimeSpan left = countdown->RemainingTime();
    // Leaves a minute either way, 9 to 11, since a countdown that still runs may have lost a
    // little by the time it is read.
    Expect(std::abs(left.TotalMinutes() - 10) <= 1, "RemainingTime={}", left.ToString());
  });
  Check("NonLatinText_ReadsBackUnchanged", [] {
    const std::string id = "timer_日本語_emoji🎯", category = "cat_中文_émoji";
    const CountdownPtr countdown = Made(Create(id, category, 1));
    Expect(countdown->ID() == id && countdown->Category() == category, "ID={}, Category={}",
           countdown->ID(), countdown->Category());
  });
  Check("RunOnlyGameplay_True_CreatesSuccessfully", [] {
    const bool kept =
        Made(Create("runonly_id", "Cat", 5, {.runOnlyGameplay = true}))->RunOnlyGameplay();
    Expect(kept, "RunOnlyGameplay={}", TrueOrFalse(kept));
  });
  Check("FraudBehavior_DefaultsToZero", [] {
    // The enum has no named values, so the setting is compared as a number; 0 is what a
    // value-initialized one holds.
    const int setting =
        static_cast<int>(Made(Create("fraud_default_id", "Cat", 1))->FraudBehavior());
    Expect(setting == 0, "FraudBehavior={}", setting);
  });
  Check("Lifecycle_StartPauseResumeEnd", [] {
    const CountdownPtr countdown = Made(Create("lifecycle_id", "Cat", 10));
    countdown->PauseCountdown();
    // Each state is noted before the next step changes it. They are judged together at the end, so
    // one message shows which of the three steps went wrong.
    const bool paused = countdown->Status() == Paused;
    countdown->ResumeCountdown();
    const bool resumed = countdown->IsRunning();
    countdown->EndCountdown();
    const bool ended = countdown->Status() == End;
    Expect(paused && resumed && ended, "Paused={}, Resumed={}, Ended={}", TrueOrFalse(paused),
           TrueOrFalse(resumed), TrueOrFalse(ended));
  });
}

// Must be given work that finishes before it returns: what is thrown later, by a task still
// running, would not be caught here, and the check would count as passed.
void TarvoCountdownTestRunner::Check(const std::string& name, const std::function<void()>& check) {
  try {
    check();
    _results.push_back({name, true, "OK"});
  } catch (const std::exception& error) {
    _results.push_back({name, false, error.what()});
  }
}

void TarvoCountdownTestRunner::PrintReport() const {
  // Pads an empty string with the fill character to a width of 39, which makes the ruled line.
  const std::string doubleLine = fmt::format("{:═<39}\n", "");
  std::string report = doubleLine + "       TARVO COUNTDOWN TEST REPORT\n" + doubleLine;
  for (const auto& [name, passed, message] : _results) {
    report += fmt::format("  {}  {}: {}\n", passed ? "✓ PASS" : "✗ FAIL", name, message);
  }
  // Counts the results whose passed field is true. A full run records 21, so one failure gives
  // "20/21 passed" and sends the whole report out as a warning.
  const auto passed = std::ranges::count(_results, true, &Result::passed);
  report +=
      fmt::format("{:─<39}\n  Total: {}/{} passed\n{}", "", passed, _results.size(), doubleLine);
  if (passed == _results.Count()) {
    Log::Info("<color=green>{}</color>", report);
  } else {
    Log::Warning("<color=yellow>{}</color>", report);
  }
}

}  // namespace pondero
