/*
 * Checks that a won level is posted to the backend with the attribution of the install, by sending
 * through ProgressLogSender and reading back what the backend stored. The fixture wires the
 * bindings first; LaunchWithBackend then adds a local server and starts the app with a config. The
 * server's database lies outside the data root, so the fixture removes that folder itself.
 */
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/database.h"
#include "game/backend/rest/addresses.h"
#include "game/cashlink/attribution/progress_log_sender.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"
#include "game/sdk/startup/pondero_pre_initializer.h"
#include "platform/services/backend/local_backend.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;

constexpr auto kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

struct Backend : backend::ILocalBackend {
  explicit Backend(const fs::path& file) : server(file) {}
  std::string Address() override { return server.Address(); }
  platform::services::LocalBackend server;
};

struct Bindings : ICashLinkBindings {
  void BindAcquisitionOfferIds() override { AcquisitionOfferIds::Bind(); }
};

// The SDKs on their stand-ins and the local backend, which keeps each post it gets.
class ProgressLogTest : public SdkTest {
 protected:
  ProgressLogTest() {
    const DataFolderLock claim(DataRoot());
    Wire<ICashLinkBindings, Bindings>();
  }
  ~ProgressLogTest() override {
    // Restart comes first, as the backend of the run has its database in the folder removed next.
    Restart();
    fs::remove_all(outside);
  }
  void LaunchWithBackend(std::string_view config) {
    fs::create_directories(outside);
    // The backend is wired before Launch, so that the app finds it while starting.
    Wire<backend::ILocalBackend, Backend>(outside / "backend.db");
    Launch(config, 8);
  }
  std::vector<Json> Posts() const {
    // Opens the database anew for each call, while the server may be writing to it, so this can
    // throw. The query sets no order, so a caller cannot tell which post came first.
    std::vector<Json> posts;
    for (const auto& row : Database(outside / "backend.db")
                               .Run("SELECT value FROM documents WHERE kind = 'progress'"))
      posts.push_back(Json::Parse(row.Text(0)));
    return posts;
  }

  const fs::path outside = DataRoot().string() + "-outside";
};

TEST_F(ProgressLogTest, AWonLevelIsPostedWithTheInstallsAttribution) {
  // Sent before the launch, this one is refused and not queued: the two posts counted below are
  // those sent later.
  ProgressLogSender::SendLevelCompleteAsync(12);
  EXPECT_TRUE(Logged("Cannot run SendLevelCompleteAsync. Authentication is not completed."));

  LaunchWithBackend(R"({"attribution": {"network": "Tarvo Rewards", "clickLabel": "CVLE-{)" +
                    std::string(kId) + R"(}"}})");
  // The label's id reaches the mediation, and the kept id has its source.
  EXPECT_EQ(Mediation().parameters["offer_id"], kId);
  EXPECT_EQ(AcquisitionOfferIds::Source(), "label");
  ProgressLogSender::SendLevelCompleteAsync(12);
  ProgressLogSender::SendLevelCompleteAsync(12);
  std::vector<Json> posts;
  // Waits at most 20 rounds of half a second. A read that throws uses up its round and leaves
  // posts as it was.
  for (int tries = 0; tries < 20 && posts.size() < 2; ++tries) {
    Advance(0.5);
    try {
      posts = Posts();
    } catch (const std::exception&) {
      // The service is writing to its store just then.
    }
  }
  ASSERT_EQ(posts.size(), 2u);
  const Json& post = posts.front();
  EXPECT_EQ(post["level"].AsInt(), 12);
  EXPECT_EQ(post["levelType"].Text(), "TYPE_1");
  EXPECT_EQ(post["platform"].Text(), "ANDROID");
  // The space in the configured network name is dropped in the post.
  EXPECT_EQ(post["network"].Text(), "TarvoRewards");
  // No account evidence of a claim: the all-zero entry id is left out.
  EXPECT_FALSE(post.Has("offerId"));
  EXPECT_EQ(ProgressLogSender::ProgressDiagnostic(Guid(), 12, false),
            "[CashLink] progress offerId=none level=12 adIds=excluded");
}

}  // namespace
}  // namespace pondero
