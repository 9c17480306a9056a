/*
 * Checks that a file written in the background ends up with the last content given to it, in the
 * process that made it and in a forked child.
 */
#include "engine/storage/background_file.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class BackgroundFileTest : public EngineTest {};

TEST_F(BackgroundFileTest, HoldsTheLastContentOnceDestroyedAlsoInTheChildOfAFork) {
  const std::filesystem::path path = DataPath("copy");
  const auto eventually = [&](const std::string& expected) {
    // Polls for up to 500 times 10 ms, five seconds.
    for (int tries = 0; tries < 500 && TryReadFile(path) != expected; ++tries) usleep(10'000);
    return TryReadFile(path) == expected;
  };
  {
    BackgroundFile file(path);
    for (int i = 0; i < 50; ++i) file.Replace(std::to_string(i));
    EXPECT_TRUE(eventually("49"));
    // Its writer waits for more.
    file.Replace("later");
    ASSERT_TRUE(eventually("later"));
    // Forked while its writer waits, as a test forks a game.
    const pid_t child = fork();
    if (child == 0) {
      file.Replace("child");
      // Called by hand, since _exit runs no destructors: it must have written "child" before the
      // file is read.
      file.~BackgroundFile();
      _exit(TryReadFile(path) == "child" ? 0 : 1);
    }
    int status = 1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    file.Replace("parent");
  }
  EXPECT_EQ(TryReadFile(path), "parent");
}

}  // namespace
}  // namespace engine
