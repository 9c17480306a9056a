/*
 * Checks that settings survive what can happen to their files: damage, kills, full disks, forks,
 * and folders that are read-only or open to others. Settings are global state over a database in
 * the data folder: setters change memory, Flush writes, and a background copy keeps the last good
 * version in settings.db.good. Tests therefore flush, drop the globals and read again to see what
 * reached the disk. Whatever would change the whole process, such as a file size limit, a user id
 * or a kill, happens in a forked child whose result the parent checks.
 */
#include "engine/storage/settings.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/storage/background_copy.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/database.h"
#include "engine/storage/settings_file.h"
#include "tests/support/child_process.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public testing::Test {
 protected:
  SettingsTest() {
    // mkdtemp writes the folder's real name over the six X's, so it needs a buffer that can be
    // changed.
    std::string folder = fs::temp_directory_path() / "pondero-settings-XXXXXX";
    _root = mkdtemp(folder.data());
    SetDataRoot(_root / "data");
  }
  ~SettingsTest() override {
    // Comes before the removal: it closes the database and waits for a copy still being made,
    // which could otherwise write into a folder that is being deleted.
    ResetGlobals();
    fs::remove_all(_root);
  }

  // The next use of Settings reads the disk again, and values that were not flushed are lost.
  static void Reopen() { ResetGlobals(); }

  static void Store(int level) {
    Settings::SetInt("level", level);
    // A failure here leaves Store, without reopening, but not the test that called it.
    ASSERT_TRUE(Settings::Flush());
    Reopen();
  }

  fs::path _root;
};

TEST_F(SettingsTest, KeepsTypedValuesOnceFlushed) {
  // The length is given because the text holds a zero byte: 24 visible characters, the zero and a
  // byte that is not valid UTF-8 make 26.
  const std::string awkward("'); DROP TABLE settings;\0\xff", 26);
  Settings::SetString(awkward, awkward);
  Settings::SetString("digits", "7");
  Settings::SetFloat("volume", 2);
  Settings::SetBool("gone", true);
  Settings::Flush();
  // Deleted after a flush, so a row already on disk has to go, not just a waiting change.
  Settings::Delete("gone");
  Settings::Flush();
  Settings::SetInt("unsaved", 1);
  Reopen();

  EXPECT_EQ(Settings::GetString(awkward), awkward);
  // Types are not converted: the string "7" is no integer, so the default comes back.
  EXPECT_EQ(Settings::GetInt("digits", -1), -1);
  EXPECT_EQ(Settings::GetFloat("volume"), 2);
  EXPECT_THAT(Settings::Keys(), testing::ElementsAre(awkward, "digits", "volume"));
  EXPECT_EQ(fs::status(DataRoot()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(DataPath("settings.db")).permissions(), kOwnerOnly);
  EXPECT_EQ(fs::status(DataPath("settings.db-journal")).permissions(), kOwnerOnly);
}

TEST_F(SettingsTest, AFlushOfValuesSetBackWritesNothing) {
  Store(7);
  const std::string stored = ReadFile(DataPath("settings.db"));
  // The level goes from 7 to 8, to nothing and back to 7, and "new" comes and goes, so nothing
  // differs from the disk when Flush compares.
  Settings::SetInt("level", 8);
  Settings::Delete("level");
  Settings::SetInt("level", 7);
  Settings::SetString("new", "x");
  Settings::Delete("new");
  EXPECT_TRUE(Settings::Flush());
  EXPECT_EQ(ReadFile(DataPath("settings.db")), stored);

  // The same number as a float is another value.
  Settings::SetFloat("level", 7);
  Settings::SetString("new", "x");
  EXPECT_TRUE(Settings::Flush());
  Reopen();
  EXPECT_EQ(Settings::GetFloat("level"), 7);
  EXPECT_EQ(Settings::GetInt("level", -1), -1);
  EXPECT_EQ(Settings::GetString("new"), "x");
}

TEST_F(SettingsTest, WhatIsDeletedLeavesNoFile) {
  Settings::SetString("name", "Rumpelstiltskin");
  Settings::Flush();
  Settings::DeleteAll();
  Settings::Flush();
  Reopen();
  // Searches the raw bytes of every file in the folder, as SQLite can leave deleted text in free
  // pages, in the journal or in the copy.
  for (const auto& file : fs::directory_iterator(DataRoot())) {
    EXPECT_THAT(ReadFile(file), testing::Not(testing::HasSubstr("Rumpel")));
  }
}

TEST_F(SettingsTest, ADamagedFileGivesWayToTheLastGoodCopy) {
  Store(7);
  const fs::path file = DataPath("settings.db");
  const std::string good = ReadFile(file);
  // Keeps the first 4096 bytes, so the file still begins like a database and the damage shows only
  // further in.
  const std::string scrambled = good.substr(0, 4096) + std::string(good.size() - 4096, '\x5a');
  // Byte 18 of an SQLite file is its write version; a value above 2 lets the file be read but not
  // written.
  const std::string readOnly = std::string(good).replace(18, 1, "\x07");
  for (const std::string& damaged :
       {std::string("junk"), good.substr(0, 5000), scrambled, readOnly, {}}) {
    WriteFileAtomically(file, damaged);
    EXPECT_EQ(Settings::GetInt("level"), 7);
    // The damaged file is set aside byte for byte, not thrown away.
    EXPECT_EQ(ReadFile(DataPath("settings.db.damaged")), damaged);
    Reopen();
  }

  // With the copy damaged too, settings start empty, and storing must still work.
  WriteFileAtomically(file, "junk");
  WriteFileAtomically(DataPath("settings.db.good"), "junk too");
  EXPECT_FALSE(Settings::Has("level"));
  Store(8);
  EXPECT_EQ(Settings::GetInt("level"), 8);
}

TEST_F(SettingsTest, AKillLeavesAllOfAFlushOrNone) {
  constexpr int kKeys = 200;
  for (int round = 0; round < 25; ++round) {
    int flushing[2];
    ASSERT_EQ(pipe(flushing), 0);
    const pid_t child = InChild([&] {
      for (int generation = 0;; ++generation) {
        // Padded to 1000 characters, so 200 keys make about 200 kB a flush, enough for a kill to
        // land in the middle. Round and generation make each flush's value its own.
        const std::string value = fmt::format("{:500}{:500}", round, generation);
        for (int key = 0; key < kKeys; ++key) Settings::SetString(std::to_string(key), value);
        if (write(flushing[1], "!", 1) != 1 || !Settings::Flush()) return false;
      }
    });
    char signal;
    // The child writes a byte before each flush, so the wait below starts as its first flush does.
    EXPECT_EQ(read(flushing[0], &signal, 1), 1);
    // Moves the kill from 0 to 24 * 24 * 50 = 28,800 microseconds after the signal, to hit
    // different moments of a flush.
    usleep(round * round * 50);
    kill(child, SIGKILL);
    // Waits for the child to end; the result is ignored, since a killed child cannot succeed.
    Succeeds(child);
    for (const int end : flushing) close(end);

    for (int key = 1; key < kKeys; ++key) {
      // Had part of a flush been kept, some keys would hold another generation than key 0. If none
      // was ever kept, they are equally empty.
      ASSERT_EQ(Settings::GetString(std::to_string(key)), Settings::GetString("0")) << round;
    }
    EXPECT_FALSE(FileExists(DataPath("settings.db.damaged")));
    Reopen();
  }
}

// The copy is made on a worker of the parent's, which a child does not have, and which holds the
// copy's lock as the fork comes: the fork is made while that worker waits in the middle of a copy.
TEST_F(SettingsTest, TheGoodCopyFollowsTheFlushesOfAChildForkedWhileItIsMade) {
  std::promise<void> copying, resume;
  std::shared_future<void> resumed = resume.get_future().share();
  // The hook refers to locals of this test, so it is cleared on each way out, also before the FAIL
  // below, which returns.
  BackgroundCopy::whileCopying = [&] {
    copying.set_value();
    resumed.wait();
  };
  Settings::SetString("name", "Mina");
  if (!Settings::Flush()) {
    BackgroundCopy::whileCopying = nullptr;
    FAIL() << "the parent's flush failed";
  }
  copying.get_future().wait();
  const pid_t child = InChild([] {
    // The child's own copy would otherwise call the hook, and setting the promise a second time
    // throws.
    BackgroundCopy::whileCopying = nullptr;
    Settings::SetInt("level", 9);
    if (!Settings::Flush()) return false;
    ResetGlobals();
    return Database(DataPath("settings.db.good"))
               .Run("SELECT value FROM settings WHERE key = 'level'")
               .at(0)
               .Int(0) == 9;
  });
  // Kept for later rather than asserted here: the parent's worker is still waiting and must be
  // released first.
  const bool childSucceeded = Succeeds(child);
  resume.set_value();
  Reopen();  // which waits for the parent's copy to end
  BackgroundCopy::whileCopying = nullptr;
  EXPECT_TRUE(childSucceeded);
  EXPECT_EQ(Settings::GetInt("level"), 9);
  EXPECT_EQ(Settings::GetString("name"), "Mina");
}

TEST_F(SettingsTest, AFullDiskKeepsTheOldDataAndTheChangesWait) {
  Store(7);
  EXPECT_TRUE(Succeeds(InChild([] {
    // The signal for passing the size limit ends a process by default; ignored, it lets the write
    // fail with an error, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Files may grow to 16 KiB, which the 100 KiB value below cannot fit. The hard limit stays
    // open so that the child can lift the soft one again.
    rlimit limit{.rlim_cur = 16 << 10, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Settings::SetInt("level", 8);
    Settings::SetString("big", std::string(100 << 10, 'x'));
    if (Settings::Flush() || Settings::GetInt("level") != 8) return false;
    // The game's connection holds the file, so what a kill would leave is read from a copy.
    for (const char* ending : {"", "-journal"}) {
      // The journal goes along under the matching name, so that SQLite can undo a half-written
      // change when it opens the copy.
      fs::copy_file(DataPath("settings.db") += ending, DataPath("left.db") += ending);
    }
    if (Database(DataPath("left.db")).Run("SELECT value FROM settings").at(0).Int(0) != 7)
      return false;
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    return Settings::Flush();
  })));
  EXPECT_EQ(Settings::GetInt("level"), 8);
}

// What a damaged disk or another user may leave in place of the settings' files counts as damage:
// it is set aside, or removed, the good copy takes over, and nothing hangs or fills memory.
TEST_F(SettingsTest, SpecialFilesAndLinksGiveWayToTheLastGoodCopy) {
  // Opening a pipe to read blocks until someone writes, so a careless open would hang.
  const auto fifo = [](const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  };
  const auto folder = [](const fs::path& path) {
    fs::remove(path);
    // Something inside keeps a plain remove from working, as that takes only empty folders.
    fs::create_directories(path / "inside");
  };
  const auto toZero = [](const fs::path& path) {
    fs::remove(path);
    // This device never ends, so reading it whole would fill memory.
    fs::create_symlink("/dev/zero", path);
  };
  const auto padded = [](const fs::path& path) {
    std::string bytes = ReadFile(path);
    // One byte over the limit, with the start of the file still valid.
    bytes.resize(SettingsFile::kMaxBytes + 1);
    WriteFileAtomically(path, bytes);
  };
  const struct {
    const char* file;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"settings.db", fifo},           {"settings.db", folder},
      {"settings.db", toZero},         {"settings.db", padded},
      {"settings.db-journal", fifo},   {"settings.db-journal", folder},
      {"settings.db-journal", toZero},
  };
  for (const auto& [name, damage] : cases) {
    Store(7);
    Store(7);  // The copy is made in the background; a second flush waits for the first.
    damage(DataPath(name));
    EXPECT_EQ(Settings::GetInt("level"), 7) << name;
    Settings::SetInt("level", 9);
    EXPECT_TRUE(Settings::Flush()) << name;
    Reopen();
    EXPECT_EQ(Settings::GetInt("level"), 9) << name;
    Reopen();
    // The next case must not find this one's good copy or damaged files.
    fs::remove_all(DataRoot());
  }

  // A folder where the damaged file would be set aside is no obstacle either.
  Store(7);
  Store(7);
  folder(DataPath("settings.db.damaged"));
  WriteFileAtomically(DataPath("settings.db"), "junk");
  EXPECT_EQ(Settings::GetInt("level"), 7);
  EXPECT_EQ(ReadFile(DataPath("settings.db.damaged")), "junk");
}

TEST_F(SettingsTest, AFailedFlushIsTold) {
  Store(7);
  EXPECT_TRUE(Succeeds(InChild([] {
    int failures = 0;
    Settings::SaveFailed().Subscribe([&] { ++failures; });
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{.rlim_cur = 16 << 10, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    int errors = 0;
    const Log::Listener listener(
        [&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    Settings::SetString("big", std::string(100 << 10, 'x'));
    if (Settings::Flush() || failures != 1 || errors != 1) return false;
    // Failing again for the same reason is told to the game again, but logged as an error once.
    Settings::SetString("big", std::string(101 << 10, 'y'));
    // Two failed flushes give two events but one logged error.
    return !Settings::Flush() && failures == 2 && errors == 1;
  })));
}

TEST_F(SettingsTest, AReadOnlyFolderIsStillRead) {
  constexpr uid_t kNobody = 65534;
  Store(7);
  // Root writes anywhere: the folder is handed to another user, as whom the child plays.
  const auto handTo = [&](uid_t user) {
    if (getuid() != 0) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DataRoot())) {
      ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0);
    }
    ASSERT_EQ(chown(DataRoot().c_str(), user, user), 0);
  };
  handTo(kNobody);
  // The temporary root was made for its owner alone; 0555 also lets the other user pass through it
  // to the data folder.
  for (const fs::path& path : {_root, DataRoot(), DataPath("settings.db")}) {
    fs::permissions(path, fs::perms(0555));
  }
  EXPECT_TRUE(Succeeds(InChild([] {
    if (getuid() == 0 && setuid(kNobody) != 0) return false;
    // Taking the lock must not throw, though nothing can be created here.
    const DataFolderLock lock(DataRoot());
    // 7 becomes 8 in the child's memory while the flush fails, so the parent still reads 7 at the
    // end.
    Settings::SetInt("level", Settings::GetInt("level") + 1);
    return !Settings::Flush() && Settings::GetInt("level") == 8;
  })));
  // Write access comes back first, or the fixture could not remove the folder.
  for (const fs::path& path : {_root, DataRoot()}) fs::permissions(path, fs::perms::owner_all);
  handTo(0);
  EXPECT_EQ(Settings::GetInt("level"), 7);
}

TEST_F(SettingsTest, AFolderThatOthersCanWriteToIsRefusedUnlessItIsTheGamesOwn) {
  fs::create_directories(DataRoot());
  fs::permissions(DataRoot(), fs::perms(0777));
  EXPECT_THROW(DataFolderLock{DataRoot()}, IoError);
  // The mark shows that the folder is the game's own: it is then accepted and shut to 0700 instead
  // of refused.
  WriteFileAtomically(DataRoot() / DataFolderLock::kOwnMark, "");
  EXPECT_NO_THROW(DataFolderLock{DataRoot()});
  EXPECT_EQ(fs::status(DataRoot()).permissions() & fs::perms::all, fs::perms(0700));

  WriteFileAtomically(_root / "a file", "");
  EXPECT_THROW(DataFolderLock{_root / "a file"}, IoError);

  // Another user's folder is theirs to fill, even when it is shut to everyone else.
  if (getuid() == 0) {
    fs::permissions(DataRoot(), fs::perms::owner_all);
    ASSERT_EQ(chown(DataRoot().c_str(), 65534, 65534), 0);
    EXPECT_THROW(DataFolderLock{DataRoot()}, IoError);
    EXPECT_THROW(RefuseFolderOpenToOthers(DataRoot()), IoError);
    ASSERT_EQ(chown(DataRoot().c_str(), 0, 0), 0);
  }
}

TEST_F(SettingsTest, OneGameToAFolder) {
  {
    const DataFolderLock first(DataRoot());
    // The lock also holds against a second one in the same process, and ends with its object.
    EXPECT_THROW(DataFolderLock{DataRoot()}, IoError);
  }
  EXPECT_NO_THROW(DataFolderLock{DataRoot()});
}

}  // namespace
}  // namespace engine
