#include "engine/base/loaded_objects.h"

#include <gtest/gtest.h>

#include "engine/base/crypto.h"
#include "engine/base/shutdown.h"
#include "tests/support/resident_code.h"

namespace engine {
namespace {

TEST(LoadedObjectsTest, AreFoundByTheStartOfTheirFilesName) {
  const std::set<LoadedObject> crypto = LoadedObjects("libcrypto.so");
  ASSERT_EQ(crypto.size(), 1u);
  EXPECT_NE(crypto.begin()->first.find("/libcrypto.so"), std::string::npos);
  EXPECT_NE(crypto.begin()->second, 0u);
  EXPECT_TRUE(LoadedObjects("crypto.so").empty()) << "a name's middle is not its start";
  EXPECT_GT(LoadedObjects().size(), 3u);
}

// Given back, a library's code leaves this process, and runs again the same as it comes back.
TEST(LoadedObjectsTest, ReadOnlyPagesGivenBackComeBackAsTheyRun) {
  const std::string digest = Sha256("given back");
  ASSERT_GT(ResidentCodeKiB("libcrypto.so"), 64);
  GiveBackReadOnlyPages(LoadedObjects("libcrypto.so"));
  // All but the code's last page, which is only partly code, and is kept.
  EXPECT_LE(ResidentCodeKiB("libcrypto.so"), 4);
  EXPECT_EQ(Sha256("given back"), digest);
  EXPECT_GT(ResidentCodeKiB("libcrypto.so"), 4);
  // Objects no longer loaded, or never, are passed over.
  GiveBackReadOnlyPages({{"/nowhere/libgone.so", 0x1000}});
  EXPECT_EQ(Sha256("given back"), digest);

  // Nothing is given back once the run has begun to shut down.
  const int resident = ResidentCodeKiB("libcrypto.so");
  SetShuttingDown(true);
  GiveBackReadOnlyPages(LoadedObjects("libcrypto.so"));
  SetShuttingDown(false);
  EXPECT_EQ(ResidentCodeKiB("libcrypto.so"), resident);
}

}  // namespace
}  // namespace engine
