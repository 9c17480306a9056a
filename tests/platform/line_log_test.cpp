#include "platform/local/line_log.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Json;

class LineLogTest : public testing::Test {
 protected:
  LineLogTest() {
    std::string folder = fs::temp_directory_path() / "pondero-line-log-XXXXXX";
    _root = mkdtemp(folder.data());
    _file = _root / "logs" / "log.jsonl";
  }
  ~LineLogTest() override { fs::remove_all(_root); }

  // The numbers of the records in the older file and then the newer.
  std::vector<int> Kept() const {
    std::vector<int> numbers;
    for (const fs::path& file : {fs::path(_file.string() + ".1"), _file}) {
      for (const std::string& line : engine::Split(engine::TryReadFile(file).value_or(""), '\n')) {
        if (!line.empty()) numbers.push_back(Json::Parse(line)["n"].AsInt());
      }
    }
    return numbers;
  }

  fs::path _root;
  fs::path _file;
};

TEST_F(LineLogTest, TurnsOverAtItsSizeAndOutlivesWhatDeletesItsFiles) {
  LineLog log(_file, 40);  // Each record is {"n":N} and a line's end, 8 or 9 bytes.
  for (int n = 1; n <= 12; ++n) {
    log.Append(Json::Object({{"n", n}}));
    ASSERT_LE(fs::file_size(_file), 40u) << n;
  }
  EXPECT_THAT(Kept(), testing::ElementsAre(6, 7, 8, 9, 10, 11, 12));

  fs::remove_all(_root / "logs");
  log.Append(Json::Object({{"n", 13}}));
  EXPECT_THAT(Kept(), testing::ElementsAre(13));
  for (int n = 14; n <= 20; ++n) log.Append(Json::Object({{"n", n}}));
  EXPECT_LE(fs::file_size(_file), 40u);

  log.Erase();
  log.Append(Json::Object({{"n", 21}}));
  EXPECT_THAT(Kept(), testing::ElementsAre(21));
}

// What stands in the log's place and is not the game's log is set aside, and the log begun again,
// so that no record is lost in it or written through it.
TEST_F(LineLogTest, SetsAsideWhatIsNotItsLog) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"junk", [&] { engine::WriteFileAtomically(_file, std::string(5000, '\x9c') + "\n"); }},
      {"a folder", [&] { fs::create_directories(_file / "inside"); }},
      {"a pipe", [&] { mkfifo(_file.c_str(), 0600); }},
      {"a link", [&] { fs::create_symlink(_root / "elsewhere", _file); }},
  };
  for (const auto& [name, plant] : cases) {
    fs::remove_all(_root / "logs");
    fs::create_directories(_root / "logs");
    plant();
    LineLog log(_file, 1 << 20);
    log.Append(Json::Object({{"n", 1}}));
    log.Append(Json::Object({{"n", 2}}));
    EXPECT_THAT(Kept(), testing::ElementsAre(1, 2)) << name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(_file.string() + ".damaged"))) << name;
  }
  EXPECT_FALSE(fs::exists(_root / "elsewhere"));

  // A log of the game's own, begun in an earlier run, is added to.
  fs::remove(_file.string() + ".damaged");
  LineLog again(_file, 1 << 20);
  again.Append(Json::Object({{"n", 3}}));
  EXPECT_THAT(Kept(), testing::ElementsAre(1, 2, 3));
  EXPECT_FALSE(fs::exists(_file.string() + ".damaged"));
}

class NewLineLogTest : public engine::EngineTest {};

// A new player's first record begins the log, with no word of damage.
TEST_F(NewLineLogTest, BeginsALogThatIsNotThereYetWithoutAWord) {
  const fs::path file = engine::DataPath("new.jsonl");
  LineLog(file, 1 << 20).Append(Json::Object({{"n", 1}}));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(Logged("damaged"));
}

// Read-only media shut out every file alike: the log is whole, and is neither set aside nor said to
// be damaged; that it cannot be written is said once.
TEST_F(NewLineLogTest, OnReadOnlyMediaTheLogStaysWholeAndItsFailureIsSaidOnce) {
  const fs::path media = engine::DataPath("media");
  fs::create_directories(media);
  // Media of its own, in a view of the mounts that only this child has.
  const auto mountMedia = [&] {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("media", media.c_str(), "tmpfs", 0, "size=64k") == 0;
  };
  if (!engine::Succeeds(engine::InChild(mountMedia))) GTEST_SKIP() << "no media can be mounted";
  const fs::path file = media / "log.jsonl";
  EXPECT_TRUE(engine::Succeeds(engine::InChild([&] {
    if (!mountMedia()) return false;
    LineLog(file, 1 << 20).Append(Json::Object({{"n", 1}}));
    if (mount(nullptr, media.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return false;
    LineLog log(file, 1 << 20);
    for (int n = 2; n <= 5; ++n) log.Append(Json::Object({{"n", n}}));
    return engine::ReadFile(file) == "{\"n\":1}\n" && !Logged("damaged") &&
           LogCount("cannot write") == 1 && LogCount("Read-only file system") == 1;
  })));
}

// A log whose mode shuts the player out would lose every record without a word.
TEST_F(LineLogTest, SetsAsideALogThatCannotBeWritten) {
  constexpr uid_t kNobody = 65534;
  LineLog(_file, 1 << 20).Append(Json::Object({{"n", 1}}));
  fs::permissions(_file, fs::perms::owner_read);
  if (getuid() == 0) {
    for (const fs::path& path : {_root, _root / "logs", _file}) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  }
  EXPECT_TRUE(engine::Succeeds(engine::InChild([&] {
    if (getuid() == 0 && setuid(kNobody) != 0) return false;
    LineLog log(_file, 1 << 20);
    log.Append(Json::Object({{"n", 2}}));
    return Kept() == std::vector<int>{2} && fs::exists(_file.string() + ".damaged");
  })));
}

}  // namespace
}  // namespace platform
