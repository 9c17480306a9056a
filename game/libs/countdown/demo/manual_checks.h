#pragma once

#include "game/libs/countdown/demo/countdown_demo.h"

namespace pondero {

// Checks to be made by hand: each does something and logs what to look for in the stored data.
// Those that make several countdowns give whether all of them came out as asked.
class TarvoCountdownTest : public CountdownDemo {
 public:
  void OnStart() override;

  static void Test_CrossCategoryOverwrite();
  static void Test_SameCategoryOverwrite();
  static void Test_ZombieDelete();
  static void Test_DefaultCategoryNormalization();
  static bool Test_MetadataKeyCollision();
  static bool Test_DeleteLastItemCleansMetadata();
  static void Test_MultiCategoryTracking();
  static bool Test_SpecialCharactersInCategory();
  static void Test_InitStatus();
  static Task<bool> Test_DeleteAllAsyncVerification();
  static Task<> CleanupTestData();

  static bool Exists(const std::string& id) {
    return TarvoCountdownManager::GetCountdown(id) != nullptr;
  }
  static std::string CategoryOf(const std::string& id);  // Empty if there is no such countdown.
};

}  // namespace pondero
