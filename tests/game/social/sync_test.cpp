#include "engine/scene/scene.h"
#include "engine/storage/settings.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/services/game/wallet.h"
#include "game/screens/popups/notices.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/progress_sync_gate.h"
#include "game/social/sync/progress_sync_service.h"
#include "tests/game/config/remote_values.h"
#include "tests/game/social/fake_progress_store.h"
#include "tests/game/social/social_test.h"

namespace pondero {
namespace {

using Sync = ProgressSyncService;

// Until remote values can be read the sync's switch is unknown, not off: a sync owed then holds
// the progress back, and the gate says why.
TEST_F(SocialTest, AnUnreadableSwitchHoldsTheProgressAndClosesTheGateWithAnError) {
  EXPECT_FALSE(FirebaseRemoteConfigManager::IsSafeToRead());
  EXPECT_THROW(Sync::IsFeatureEnabled(), Error);
  EXPECT_TRUE(Sync::HoldsProgressFor(
      false, [] { return true; }, Sync::IsFeatureEnabled, [] { return true; }));
  const ProgressSyncGate gate =
      ProgressSyncGate::Evaluate(Sync::IsFeatureEnabled, [] { return true; }, {});
  EXPECT_FALSE(gate.IsOpen());
  EXPECT_EQ(gate.Result, ProgressSyncGateResult::ConfigCheckFailed);

  SetRemote("social_login_config_json", R"({"enabled": true})");
  StepUntil(FirebaseRemoteConfigManager::IsSafeToRead);
  EXPECT_TRUE(Sync::IsFeatureEnabled());
}

// A linked device on the local backend, whose progress is a fake store.
class SyncTest : public SocialTest {
 protected:
  SyncTest() {
    SetRemote("social_login_config_json", R"({"enabled": true, "google_enabled": true})");
    StepUntil(FirebaseRemoteConfigManager::IsSafeToRead);
    ProgressStores::OverrideForTesting(store);
    SocialLoginGameBridge::MainSceneReloader() = [this] { ++reloads; };
    CreateScene("game");
    StartBackend();
    Settings::SetString(SocialLoginService::ProviderPrefsKey, "GOOGLE");
    Sync::Init();
    Step(2);
    sync = Sync::Instance();
  }

  void StoreInCloud(const std::string& document) {
    Await(ApiUtil::WalletApi().UpdateDataAsync(
        Json::Object({{"pondero_progress_v1", Json::Parse(document)}})));
  }
  Json Cloud() { return Await(ApiUtil::WalletApi().GetValueAsync("pondero_progress_v1")); }
  int Uploads() { return LogCount("[ProgressSync] Uploaded ("); }

  std::shared_ptr<FakeProgressStore> store = std::make_shared<FakeProgressStore>();
  Ref<Sync> sync;
  int reloads = 0;
};

TEST_F(SyncTest, ABurstOfChangesIsUploadedOnce5SecondsAfterItsLast) {
  for (int i = 0; i < 10; ++i) {
    SocialLoginGameBridge::NotifyProgressChanged();
    Advance(2);
  }
  EXPECT_EQ(Uploads(), 0);
  Advance(3.5);
  EXPECT_EQ(Uploads(), 1);
  EXPECT_TRUE(Logged("[ProgressSync] Uploaded (debounced change)"));
  EXPECT_EQ(Settings::GetInt(Sync::PendingUploadPrefsKey), 0);
  EXPECT_EQ(Cloud()["schemaVersion"].AsInt(), 1);
  EXPECT_FALSE(Logged(ApiUtil::Authentication()->AccessToken()));
}

// A quit in the 5 s after an upload must not forget a change made while it was in flight.
TEST_F(SyncTest, AChangeDuringAnUploadStaysOwed) {
  SocialLoginGameBridge::NotifyProgressChanged();
  Advance(4.9);
  StepUntil([&] { return sync->IsUploading(); }, 1);
  SocialLoginGameBridge::NotifyProgressChanged();
  StepUntil([&] { return !sync->IsUploading(); });
  EXPECT_EQ(Settings::GetInt(Sync::PendingUploadPrefsKey), 1);
  EXPECT_TRUE(sync->IsDirty());
}

// The further progress wins, and at the same level the newer save: the device's own while the cloud
// holds the save it last saw, another device's once that has saved since.
TEST_F(SyncTest, TheSameAccountKeepsTheFurtherProgress) {
  store->reached = 12;
  StoreInCloud(R"({"reachedLevel": 11, "savedAtUtc": "2025-01-01T00:00:00.0000000Z"})");
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_TRUE(Logged("[ProgressSync] Uploaded (sign-in)"));
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_EQ(Uploads(), 2);
  EXPECT_EQ(reloads, 0);

  StoreInCloud(R"({"reachedLevel": 12, "coinCount": 1700,
                   "savedAtUtc": "2025-01-02T00:00:00.0000000Z"})");
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_EQ(store->bulbs, 1700);
  EXPECT_EQ(reloads, 1);

  store->reached = 1;
  StoreInCloud(R"({"reachedLevel": 3, "savedAtUtc": "2025-01-01T00:00:00.0000000Z"})");
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_EQ(store->reached, 3);
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(Sync::PendingSyncState(), 0);
}

// Between sign-ins too, an upload goes only on top of the save the device last saw: it gives way
// to another device's newer save at the same level or one gone further, and goes over one behind.
TEST_F(SyncTest, AnUploadGivesWayToAnotherDevicesNewerSave) {
  store->reached = 12;
  SocialLoginGameBridge::NotifyProgressChanged();
  Advance(5.5);
  ASSERT_EQ(Uploads(), 1);

  struct Case {
    const char* cloud;
    int reloadsAfter, bulbsAfter, cloudReachedAfter;
  };
  const Case cases[] = {
      {R"({"reachedLevel": 12, "coinCount": 1700, "savedAtUtc": "2025-06-02T13:00:00Z"})", 1, 1700,
       12},
      {R"({"reachedLevel": 14, "coinCount": 900, "savedAtUtc": "2025-06-02T14:00:00Z"})", 2, 900,
       14},
      {R"({"reachedLevel": 5, "coinCount": 100, "savedAtUtc": "2025-06-02T15:00:00Z"})", 2, 900,
       14},
  };
  for (const Case& c : cases) {
    StoreInCloud(c.cloud);
    SocialLoginGameBridge::NotifyProgressChanged();
    Advance(5.5);
    EXPECT_EQ(reloads, c.reloadsAfter) << c.cloud;
    EXPECT_EQ(store->bulbs, c.bulbsAfter) << c.cloud;
    EXPECT_EQ(Cloud()["reachedLevel"].AsInt(), c.cloudReachedAfter) << c.cloud;
  }
  EXPECT_FALSE(sync->IsDirty());
}

// A document the device will not take for what it holds is not restored, and would be refused at
// every try: it is kept aside, the player is told once, and the sync ends with the device's upload.
TEST_F(SyncTest, ARefusedDocumentIsKeptAsideAndTheSyncEnds) {
  StoreInCloud(R"({"reachedLevel": 20000, "savedAtUtc": "2025-01-01T00:00:00.0000000Z"})");
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(Logged("[ProgressSync] Cloud progress restored"));
  EXPECT_EQ(Sync::PendingSyncState(), 0);
  EXPECT_FALSE(Sync::HoldsProgress());
  EXPECT_NE(Settings::GetString(Sync::RefusedCloudPrefsKey).find("20000"), std::string::npos);
  EXPECT_EQ(Settings::GetInt(CloudSaveUnusablePopup::OwedKey), 1);
  EXPECT_EQ(Uploads(), 1);
  EXPECT_EQ(Cloud()["reachedLevel"].AsInt(), store->reached);
  ClearLog();
}

// Signing in again before an owed switch has run must not merge the previous account's progress
// into this account's save as if it were the same player's.
TEST_F(SyncTest, AnOwedSwitchOfAccountStaysASwitch) {
  store->reached = 2;
  StoreInCloud(R"({"reachedLevel": 8, "savedAtUtc": "2025-01-01T00:00:00.0000000Z",
                   "boostersV1": {"counts": {"hint": 3}}})");
  store->boosters["skip"] = 7;
  store->allHints = {1};
  Sync::SetPendingSyncState(2);
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_TRUE(Logged("Switched to a different account. Adopting its state."));
  EXPECT_EQ(store->reached, 8);
  EXPECT_EQ(store->boosters["skip"], 0);
  EXPECT_TRUE(store->allHints.empty());  // absent in that save: reset, not kept
  EXPECT_EQ(Sync::PendingSyncState(), 0);
}

TEST_F(SyncTest, ANewerSchemaLocksUploadsAndADamagedSaveIsLeftAlone) {
  StoreInCloud(R"({"schemaVersion": 2, "reachedLevel": 9})");
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_TRUE(Sync::FutureSchemaLocked());
  EXPECT_TRUE(Logged("deferring sign-in sync (no adopt/upload)"));
  EXPECT_EQ(Sync::PendingSyncState(), 1);
  Sync::SetPendingSyncState(0);
  SocialLoginGameBridge::NotifyProgressChanged();
  Advance(6);
  EXPECT_TRUE(Logged("Future-schema lock active; skipping upload (debounced change)."));
  EXPECT_EQ(Cloud()["schemaVersion"].AsInt(), 2);

  Await(ApiUtil::WalletApi().UpdateDataAsync(Json::Object({{"pondero_progress_v1", "{broken"}})));
  Sync::SetFutureSchemaLock(false);
  Await(sync->SyncAfterSignInAsync(true, true));
  EXPECT_TRUE(Logged("[ProgressSync] Cloud snapshot unreadable; deferring sign-in sync"));
  EXPECT_EQ(Cloud().Text(), "{broken");
  EXPECT_EQ(Sync::PendingSyncState(), 1);
  ClearLog();
}

TEST_F(SyncTest, AnotherAccountWithNoSaveTakesTheDevicesProgressOrStartsFresh) {
  store->reached = 5;
  Await(sync->SyncAfterSignInAsync(false, false));
  EXPECT_TRUE(Logged("[ProgressSync] Uploaded (account-switch): reached=5"));
  EXPECT_EQ(Sync::PendingSyncState(), 0);
}

TEST_F(SyncTest, NothingIsUploadedWhileTheGateIsClosed) {
  store->boostersReadable = false;
  SocialLoginGameBridge::NotifyProgressChanged();
  Advance(6);
  EXPECT_TRUE(
      Logged("[ProgressSync] Booster stock is not readable; skipping upload (debounced change)."));
  EXPECT_EQ(Uploads(), 0);
  ClearLog();
}

}  // namespace
}  // namespace pondero
