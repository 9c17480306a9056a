/*
 * Tests a save file with its backup copy, and the countdown store, on real files under the data
 * path. Most tests call SaveAndRestart first, which puts days 1 and 2 on disk and restarts the
 * engine so that the next load has to read them back. They then damage, remove or block one of the
 * two files and check which result LoadAsync reports.
 */
#include "game/libs/save/save_data.h"

#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "game/libs/countdown/storage/countdown_save_data.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;
using enum FileOperationResult;
using testing::ElementsAre;

struct Diary {
  std::string appVersion;
  List<int> days;
  int mood = 5;
  JSON_PASCAL_FIELDS(appVersion, days, mood)
};

struct DiaryData : SaveData<DiaryData, Diary> {
  DiaryData() : SaveData("Diary.dat", "Diary.bkp") {}
};

class SaveDataTest : public EngineTest {
 protected:
  static fs::path Main() { return DataPath("Diary.dat"); }
  static fs::path Backup() { return DataPath("Diary.bkp"); }

  void SaveAndRestart() {
    DiaryData::DataContainer().days = {1, 2};
    ASSERT_TRUE(Await(DiaryData::SaveAsync()));
    Restart();
  }
};

TEST_F(SaveDataTest, TheEncodingIsRepeatableAndFillsInPlace) {
  const std::string text = SerializationHelper::Serialize(Diary{"2.0", {3}, 9});
  EXPECT_EQ(text, SerializationHelper::Serialize(Diary{"2.0", {3}, 9}));
  EXPECT_THROW(SerializationHelper::Decode(text, true, "another passphrase"), Error);

  // Starts with one day because lists are appended to, not replaced: 1 becomes 1, 3 after the
  // first call. The nulls of the second call leave both members as they are, so Mood stays 9.
  Diary diary{.days = {1}};
  SerializationHelper::DeserializeInto(text, diary);
  SerializationHelper::DeserializeInto(R"({"Mood":null,"Days":null})", diary, false);
  EXPECT_EQ(ToJsonText(diary), R"({"AppVersion":"2.0","Days":[1,3],"Mood":9})");
}

TEST_F(SaveDataTest, AnUnreadableFileGivesWayToTheBackup) {
  EXPECT_EQ(Await(DiaryData::LoadAsync()), NoData);
  SaveAndRestart();
  // Decrypts and parses well but fails at Mood, after Days has been read. Since lists are appended
  // to, half-read days that stayed behind would show up below as 1, 2, 1, 2.
  const std::string halfGood =
      SerializationHelper::CompressAndEncryptData(R"({"Days":[1,2],"Mood":"grim"})");
  for (const std::string& damaged : {std::string(), std::string("junk"), halfGood}) {
    WriteFileAtomically(Main(), damaged);
    EXPECT_EQ(Await(DiaryData::LoadAsync()), Succeed);
    EXPECT_THAT(DiaryData::DataContainer().days, ElementsAre(1, 2));
    EXPECT_NE(DiaryData::AppVersion(), "");
    // Loading from the backup also repairs the main file, byte for byte.
    EXPECT_EQ(ReadFile(Main()), ReadFile(Backup()));
    Restart();
  }
  for (const fs::path& file : {Main(), Backup()}) WriteFileAtomically(file, "junk");
  EXPECT_EQ(Await(DiaryData::LoadAsync()), Failed);
}

TEST_F(SaveDataTest, AFailedCopyLosesNeitherFile) {
  SaveAndRestart();
  fs::remove(Main());
  fs::create_directory(Main());  // Nothing can be copied over it.
  EXPECT_NE(Await(DiaryData::LoadAsync()), Succeed);
  // The backup is now the sole copy, so the failed load must have left it alone.
  fs::remove(Main());
  EXPECT_EQ(Await(DiaryData::LoadAsync()), Succeed);

  fs::remove(Backup());
  fs::create_directory(Backup());
  // A save succeeds once the main file is written; a failed backup is merely logged.
  EXPECT_TRUE(Await(DiaryData::SaveAsync()));
  EXPECT_TRUE(Logged("Backup failed!"));
}

TEST_F(SaveDataTest, DeletedDataDoesNotComeBackFromTheBackup) {
  SaveAndRestart();
  fs::remove(Main());
  // The main file is gone already, hence NoData, yet the backup must still be removed or the next
  // load would restore it.
  EXPECT_EQ(Await(DiaryData::DeleteAsync()), NoData);
  EXPECT_EQ(Await(DiaryData::LoadAsync()), NoData);
}

TEST_F(SaveDataTest, TheCountdownFileStoreKeepsOverlappingCallsInOrder) {
  auto store = std::make_shared<CountdownSaveData>();
  Await(store->InitAsync());
  // The calls start in the order listed and overlap. Kept in order, A ends as "new" and B ends
  // deleted.
  Await(
      WhenAll(std::vector{store->SaveAsync("A", "old"), store->SaveAsync("_Countdown_Meta", "odd"),
                          store->DeleteAsync("A"), store->SaveAsync("B", "gone"),
                          store->SaveAsync("A", "new"), store->DeleteAsync("B")}));
  EXPECT_THROW(Await(store->LoadAsync("x/../../A")), ArgumentError);

  store = std::make_shared<CountdownSaveData>();
  Await(store->InitAsync());
  EXPECT_THAT(Await(store->GetAllCategoriesAsync()),
              testing::UnorderedElementsAre("_Countdown_Meta", "A"));
  EXPECT_EQ(Await(store->LoadAsync("A")), "new");
  // A category that does not exist loads as an empty text.
  EXPECT_EQ(Await(store->LoadAsync("B")), "");
}

}  // namespace
}  // namespace pondero
