#include "engine/base/seam.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/services/game_services.h"
#include "game/core/services/share_manager.h"
#include "tests/game/libs/trusted_time.h"
#include "tests/support/engine_test.h"

namespace pondero {

// The real one is in a higher folder, which these tests are not linked with.
class LifeManager {
 public:
  void RearmCountdown() { ++rearms; }
  // Tells one call from none or several, which a plain flag could not.
  int rearms = 0;
};

namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, TheFirstSingletonKeepsTheRoleUntilItIsDestroyed) {
  EXPECT_FALSE(GameServices::HasInstance());
  // Asking whether an instance exists must stay silent; fetching one that does not exist logs and
  // returns null.
  EXPECT_FALSE(Logged("could not found"));
  EXPECT_FALSE(GameServices::Instance());
  EXPECT_TRUE(Logged("The singleton object could not found! : GameServices"));

  const Ref<Object> first = Build("GameServices:");
  const Ref<Object> second = Build("GameServices:");
  Step();
  EXPECT_TRUE(Logged("There are more than one singleton object! : GameServices. Destroyed!"));
  // The duplicate component is gone after a frame, but the object that carried it remains and can
  // still be asked.
  EXPECT_FALSE(second->Get<GameServices>());
  EXPECT_EQ(GameServices::Instance()->GetObject(), first);

  DestroyNow(first);
  // The flag takes the keeper out of the built scene, so destroying that scene's root leaves it in
  // the role. The role was free because the first holder had been destroyed.
  const Ref<Object> third = Build("/keeper: {GameServices: {dontDestroyOnLoad: true}}");
  DestroyNow(third);
  EXPECT_EQ(GameServices::Instance()->Name(), "keeper");
}

TEST_F(ServicesTest, PlainServicesOutliveTheScene) {
  struct Wallet {
    int coins = 0;
  };
  const Ref<Object> scene = Build("{GameServices: , /audio: {AudioManager: }}");
  EXPECT_EQ(GameServices::Get<AudioManager>()->Name(), "audio");
  // Wallet is no component, so it is made on the spot and belongs to no scene object.
  GameServices::Get<Wallet>().coins = 7;
  DestroyNow(scene);
  EXPECT_EQ(GameServices::Get<Wallet>().coins, 7);
}

TEST_F(ServicesTest, LivesAreRearmedOnlyIfTheTrustedTimeComesLater) {
  // A life service that exists before the time is synchronized is rearmed once when that happens.
  // One made afterwards starts with the right time and needs no call.
  for (const bool askedFirst : {true, false}) {
    // Drops the services of the round before, so that the count starts again at 0.
    Restart();
    if (askedFirst) GameServices::Get<LifeManager>();
    StartNetworkTime();
    StepUntil(NtpTimeProvider::IsSynchronized);
    EXPECT_EQ(GameServices::Get<LifeManager>().rearms, askedFirst ? 1 : 0);
  }
}

TEST_F(ServicesTest, SharingAimsOnlyAtAnInstalledAppAndReportsOnlyAShare) {
  struct Sheet : platform::IShareSheet {
    bool IsAppInstalled(std::string_view package) override {
      return package == "com.twitter.android";
    }
  };
  Wire<platform::IShareSheet, Sheet>();
  using enum ShareManager::SharePlatform;
  int shares = 0;
  const auto request = ShareManager::Create("t", "", "x", "", Twitter, [&] { ++shares; });
  EXPECT_EQ(request.targetPackage, "com.twitter.android");
  // The fake sheet knows one package, so this request names no target.
  EXPECT_EQ(ShareManager::Create("t", "", "x", "", Facebook).targetPackage, "");
  using enum platform::ShareResult;
  // An unknown outcome does not count as a share, so three results make one callback.
  for (const auto result : {NotShared, Unknown, Shared}) request.onResult(result);
  EXPECT_EQ(shares, 1);
}

}  // namespace
}  // namespace pondero
