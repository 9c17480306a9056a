#include "engine/base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace engine
