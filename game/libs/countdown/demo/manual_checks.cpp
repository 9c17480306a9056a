/*
 * Puts a button in the scene for each hand-made check of the countdown manager; a press creates,
 * replaces or deletes countdowns with fixed ids and logs what to look for. The checks all work on
 * the one static manager that OnStart starts, under a key prefix of their own. What a check leaves
 * behind stays there to be looked at, until the delete-all check or the cleanup is run. Some
 * checks also return a bool, so that code can call them and judge the outcome.
 */
#include "game/libs/countdown/demo/manual_checks.h"

#include "engine/base/strings.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {

using Manager = TarvoCountdownManager;

REGISTER_COMPONENT(TarvoCountdownTest);

void TarvoCountdownTest::OnStart() {
  // With this prefix the storage keeps a category X under com.tarvo.countdown.test.data.X, apart
  // from com.tarvo.countdown.data.X under the default prefix.
  StartManager(TEST_KEY_PREFIX);
  AddControl("CrossCategoryOverwrite", Test_CrossCategoryOverwrite);
  AddControl("SameCategoryOverwrite", Test_SameCategoryOverwrite);
  AddControl("ZombieDelete", Test_ZombieDelete);
  AddControl("DefaultCategoryNormalization", Test_DefaultCategoryNormalization);
  AddControl("MetadataKeyCollision", Test_MetadataKeyCollision);
  AddControl("DeleteLastItemCleansMetadata", Test_DeleteLastItemCleansMetadata);
  AddControl("MultiCategoryTracking", Test_MultiCategoryTracking);
  AddControl("SpecialCharactersInCategory", Test_SpecialCharactersInCategory);
  AddControl("InitStatus", Test_InitStatus);
  AddControl("DeleteAllAsyncVerification", Test_DeleteAllAsyncVerification);
  AddControl("CleanupTestData", CleanupTestData);
}

// The test with Exists keeps a null from GetCountdown from being dereferenced.
std::string TarvoCountdownTest::CategoryOf(const std::string& id) {
  return Exists(id) ? Manager::GetCountdown(id)->Category() : "";
}

void TarvoCountdownTest::Test_CrossCategoryOverwrite() {
  const std::string id = "overwrite_test_id";
  Log::Info("--- Starting Cross-Category Overwrite Test ---");
  Create(id, "CatA", 10);
  Log::Info("Created {} in CatA", id);
  // The id stays the same and only the category differs, so this one call concerns two stored
  // documents: the one to lose the entry and the one to gain it.
  Create(id, "CatB", 10);
  Log::Info("Overwritten {} to CatB", id);
  Log::Info("Verify: 'CatA' file should NOT contain this ID. 'CatB' file SHOULD contain it.");
}

void TarvoCountdownTest::Test_SameCategoryOverwrite() {
  const std::string id = "same_cat_overwrite_id", category = "CatSame";
  Log::Info("--- Starting Same-Category Overwrite Test ---");
  Create(id, category, 10);
  Log::Info("Created {} in {} (10 mins)", id, category);
  // The second length differs on purpose: an entry of 5 minutes comes from this call, one of 10
  // from the first.
  Create(id, category, 5);
  Log::Info("Overwritten {} in {} (5 mins)", id, category);
  Log::Info("Verify: Only one entry in file with 5 min duration.");
}

void TarvoCountdownTest::Test_ZombieDelete() {
  const std::string id = "zombie_test_id", category = "ZombieCat";
  Log::Info("--- Starting Zombie Delete Test ---");
  Create(id, category, 10);
  Log::Info("Created {} in {}", id, category);
  Manager::DeleteCountdown(id);
  Log::Info("Deleted {}", id);
  Log::Info("Verify: {} file should be empty '[]' or contain no entries for this ID.", category);
}

void TarvoCountdownTest::Test_DefaultCategoryNormalization() {
  Log::Info("--- Starting Default Category Test ---");
  Create("default_test_null", {}, 10);
  Log::Info("Created with NULL category. Result Category: '{}'", CategoryOf("default_test_null"));
  Create("default_test_empty", "", 10);
  Log::Info("Created with EMPTY category. Result Category: '{}'", CategoryOf("default_test_empty"));
  Log::Info("Verify: Both should be 'default'");
}

bool TarvoCountdownTest::Test_MetadataKeyCollision() {
  Log::Info("--- Starting Metadata Key Collision Test ---");
  bool allMade = true;
  // These names resemble the ones the storages use for themselves. In the settings, category
  // "meta" becomes prefix.data.meta, which is not the list's key prefix.meta; in save files,
  // "_Countdown_Meta" becomes Countdown__Countdown_Meta, which is not the list's file.
  for (const std::string category :
       {"meta", "data", "_categories", "categories", "_Countdown_Meta"}) {
    const std::string id = "collision_test_" + category;
    const bool made = Create(id, category, 1) != nullptr;
    Log::Info("Created '{}' in category '{}'. Success: {}", id, category, TrueOrFalse(made));
    // The result is gathered instead of returned at the first failure, so that the remaining
    // categories are still tried and logged.
    allMade &= made;
  }
  Log::Info("Verify: All countdowns created successfully without overwriting metadata.");
  return allMade;
}

bool TarvoCountdownTest::Test_DeleteLastItemCleansMetadata() {
  const std::string id = "last_item_test", category = "SingleItemCat";
  Log::Info("--- Starting Delete Last Item Cleans Metadata Test ---");
  Create(id, category, 10);
  // No other check uses this category, so deleting its one countdown leaves it empty, which is the
  // state that the re-creation starts from.
  Manager::DeleteCountdown(id);
  Log::Info("Deleted {} - category '{}' should now be empty", id, category);
  const bool made = Create(id, category, 5) != nullptr;
  Log::Info("Re-created {} in {}. Success: {}", id, category, TrueOrFalse(made));
  Log::Info("Verify: Category file should contain only the new countdown, no leftover data.");
  return made;
}

void TarvoCountdownTest::Test_MultiCategoryTracking() {
  Log::Info("--- Starting Multi-Category Tracking Test ---");
  for (const int n : {1, 2, 3})
    Create(fmt::format("multi_{}", n), fmt::format("Category{}", n), 10);
  Log::Info("Created countdowns in Category1, Category2, Category3");
  // The middle one of three goes, so that damage to a neighbour on either side would show in the
  // log.
  Manager::DeleteCountdown("multi_2");
  Log::Info("Deleted countdown from Category2");
  Log::Info("multi_1 exists: {}, multi_2 exists: {}, multi_3 exists: {}",
            TrueOrFalse(Exists("multi_1")), TrueOrFalse(Exists("multi_2")),
            TrueOrFalse(Exists("multi_3")));
  Log::Info("Verify: multi_1 and multi_3 should exist, multi_2 should be null.");
}

bool TarvoCountdownTest::Test_SpecialCharactersInCategory() {
  Log::Info("--- Starting Special Characters in Category Test ---");
  bool allKept = true;
  for (const std::string category :
       {"cat-with-dash", "cat.with.dots", "cat_with_underscore", "CamelCaseCategory"}) {
    // Only the id has its dots and dashes replaced: "cat.with.dots" gives the id
    // "special_test_cat_with_dots", while the category itself is passed on unchanged.
    const std::string id = "special_test_" + ReplaceAll(ReplaceAll(category, ".", "_"), "-", "_");
    const bool made = Create(id, category, 1) != nullptr;
    Log::Info("Created '{}' in category '{}'. Success: {}, Category: '{}'", id, category,
              TrueOrFalse(made), CategoryOf(id));
    // This compares the category that is read back, so a countdown that exists under an altered
    // name counts as a failure. So does one that was not made, for which CategoryOf gives an empty
    // text.
    allKept &= CategoryOf(id) == category;
  }
  Log::Info("Verify: All categories handled correctly.");
  return allKept;
}

void TarvoCountdownTest::Test_InitStatus() {
  Log::Info("--- Init Status: {} ---", Manager::Status());
  if (!Manager::IsInitialized()) {
    Log::Warning("The manager is not initialized: the scene must be running and have started.");
  }
}

Task<bool> TarvoCountdownTest::Test_DeleteAllAsyncVerification() {
  Log::Info("--- Starting DeleteAllAsync Verification Test ---");
  if (!Manager::IsInitialized()) {
    Log::Error("Manager not initialized. Cannot run test.");
    co_return false;
  }
  // Two categories are used so that the deletion has to reach beyond a single document.
  Create("del_all_1", "DelCat1", 5);
  Create("del_all_2", "DelCat2", 5);
  Log::Info("Created del_all_1, del_all_2");
  Log::Info("Before DeleteAll: c1={}, c2={}", TrueOrFalse(Exists("del_all_1")),
            TrueOrFalse(Exists("del_all_2")));
  // Existence must be read after this await, when the deletion has run to its end.
  co_await Manager::DeleteAllAsync();
  const bool firstGone = !Exists("del_all_1"), secondGone = !Exists("del_all_2");
  const bool passed = firstGone && secondGone;
  Log::Info("After DeleteAll: c1={}, c2={}. PASS={}", TrueOrFalse(firstGone),
            TrueOrFalse(secondGone), TrueOrFalse(passed));
  if (passed) Log::Info("Now restart the scene and confirm that no countdowns load.");
  co_return passed;
}

// No ids are named here, so a new check needs no entry of its own to be cleaned up.
Task<> TarvoCountdownTest::CleanupTestData() {
  Log::Info("--- Cleaning up all test data ---");
  co_await Manager::DeleteAllAsync();
  Log::Info("All countdowns deleted.");
}

}  // namespace pondero
