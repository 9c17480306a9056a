#include "engine/base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/data_node.h"
#include "tests/support/child_process.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  FilesTest() {
    std::string folder = fs::temp_directory_path() / "pondero-files-XXXXXX";
    _root = mkdtemp(folder.data());
  }
  ~FilesTest() override { fs::remove_all(_root); }

  fs::path _root;
};

// A pipe, a device or a link planted in the data folder neither hangs a read nor fills memory,
// and a link never takes an append to its target.
TEST_F(FilesTest, OnlyPlainFilesAreReadOrAppendedTo) {
  const fs::path fifo = _root / "fifo", zero = _root / "zero", target = _root / "target",
                 link = _root / "link", big = _root / "big";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero);
  WriteFileAtomically(target, "mine");
  fs::create_symlink(target, link);
  WriteFileAtomically(big, std::string(100, 'x'));

  EXPECT_THROW(ReadFile(fifo), IoError);
  EXPECT_THROW(ReadFile(zero), IoError);
  EXPECT_THROW(ReadFile(big, 99), IoError);
  EXPECT_EQ(ReadFile(big, 100).size(), 100u);
  EXPECT_EQ(ReadFile(link), "mine");
  EXPECT_THROW(ReadOwnFile(link), IoError);
  EXPECT_FALSE(TryReadOwnFile(fifo));
  EXPECT_EQ(ReadFileStart(big, 3), "xxx");

  EXPECT_THROW(AppendToFile(link, "theirs"), IoError);
  EXPECT_THROW(AppendToFile(fifo, "theirs"), IoError);
  EXPECT_EQ(ReadFile(target), "mine");
  AppendToFile(target, "!");
  EXPECT_EQ(ReadFile(target), "mine!");
}

TEST_F(FilesTest, WhatIsNoPlainFileIsSetAside) {
  const fs::path link = _root / "log", folder = _root / "store";
  fs::create_symlink("/dev/zero", link);
  fs::create_directories(folder / "inside");
  fs::create_directories(_root / "log.damaged" / "inside");
  for (const fs::path& path : {link, folder}) {
    EXPECT_FALSE(IsAbsentOrPlainFile(path));
    EXPECT_TRUE(SetAsideIfStrange(path));
    EXPECT_TRUE(IsAbsentOrPlainFile(path));
    AppendToFile(path, "anew");
    EXPECT_FALSE(SetAsideIfStrange(path));
  }
  EXPECT_TRUE(fs::is_symlink(_root / "log.damaged"));
}

// Another user's file where the game keeps its own was planted there: it is neither read, nor
// appended to, but set aside.
TEST_F(FilesTest, AnotherUsersFileIsNotTheGames) {
  if (getuid() != 0) GTEST_SKIP() << "only root can give a file away";
  const fs::path theirs = _root / "provider.key";
  WriteFileAtomically(theirs, "planted");
  ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  EXPECT_EQ(ReadFile(theirs), "planted");  // As content, anyone's file may be read.
  EXPECT_THROW(ReadOwnFile(theirs), IoError);
  EXPECT_THROW(AppendToFile(theirs, "more"), IoError);
  EXPECT_FALSE(IsAbsentOrPlainFile(theirs));
  EXPECT_TRUE(SetAsideIfStrange(theirs));
  EXPECT_FALSE(fs::exists(theirs));
}

// A folder of the game's own that is something else is set aside and made afresh, and nothing is
// written through a link, even one to a folder.
TEST_F(FilesTest, WhatStandsInAFoldersPlaceIsSetAside) {
  const fs::path elsewhere = _root / "elsewhere", folder = _root / "CrossPromo";
  fs::create_directories(elsewhere);
  std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"a file", [&] { WriteFileAtomically(folder, "x"); }},
      {"a pipe", [&] { mkfifo(folder.c_str(), 0600); }},
      {"a link to a folder", [&] { fs::create_symlink(elsewhere, folder); }},
      {"a dangling link", [&] { fs::create_symlink(_root / "none", folder); }},
  };
  if (getuid() == 0) {
    cases.emplace_back("another user's folder", [&] {
      fs::create_directories(folder);
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    });
  }
  for (const auto& [name, plant] : cases) {
    fs::remove_all(folder);
    plant();
    EXPECT_TRUE(MakeOwnFolder(folder)) << name;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder))) << name;
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder.string() + ".damaged"))) << name;
    MakeOwnFolder(folder / "Videos");
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));

  WriteFileAtomically(folder / "Videos" / "kept.mp4", "clip");
  EXPECT_FALSE(MakeOwnFolder(folder));
  EXPECT_EQ(ReadFile(folder / "Videos" / "kept.mp4"), "clip");
}

// A pipe or a device in place of a scene, a text or a picture sheet is refused at once rather than
// stalling the game, as is a file too large to be content.
TEST_F(FilesTest, ContentIsReadOnlyFromARegularFileWithinItsSize) {
  const fs::path fifo = _root / "scene.yaml", zero = _root / "art.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero);
  EXPECT_TRUE(Succeeds(InChild([&] {
    alarm(10);  // A read that waits for a writer would never end.
    for (const fs::path& path : {fifo, zero}) {
      try {
        LoadYaml(path);
        return false;
      } catch (const ContentError&) {
      }
    }
    return true;
  })));
  WriteFileAtomically(_root / "ok.yaml", "a: 1\n");
  EXPECT_EQ(ReadContentFile(_root / "ok.yaml"), "a: 1\n");
  EXPECT_EQ(ReadContentFileStart(_root / "ok.yaml", 2), "a:");
  EXPECT_THROW(ReadContentFile(zero), ContentError);
  EXPECT_THROW(ReadContentFileStart(fifo, 44), ContentError);
}

}  // namespace
}  // namespace engine
