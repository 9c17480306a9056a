#include "engine/audio/audio.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/pause/game_pause.h"
#include "game/core/pause/shared_bool.h"
#include "game/core/services/game_services.h"
#include "game/core/services/share_manager.h"
#include "tests/game/libs/trusted_time.h"
#include "tests/support/engine_test.h"

namespace pondero {

// The real one is in a higher folder, which these tests are not linked with.
class LifeManager {
 public:
  void RearmCountdown() { ++rearms; }
  int rearms = 0;
};

namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, TheFirstSingletonKeepsTheRoleUntilItIsDestroyed) {
  EXPECT_FALSE(GameServices::HasInstance());
  EXPECT_FALSE(Logged("could not found"));
  EXPECT_FALSE(GameServices::Instance());
  EXPECT_TRUE(Logged("The singleton object could not found! : GameServices"));

  const Ref<Object> first = Build("GameServices:");
  const Ref<Object> second = Build("GameServices:");
  Step();
  EXPECT_TRUE(Logged("There are more than one singleton object! : GameServices. Destroyed!"));
  EXPECT_FALSE(second->Get<GameServices>());
  EXPECT_EQ(GameServices::Instance()->GetObject(), first);

  DestroyNow(first);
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
  GameServices::Get<Wallet>().coins = 7;
  DestroyNow(scene);
  EXPECT_EQ(GameServices::Get<Wallet>().coins, 7);
}

TEST_F(ServicesTest, LivesAreRearmedOnlyIfTheTrustedTimeComesLater) {
  for (const bool askedFirst : {true, false}) {
    Restart();
    if (askedFirst) GameServices::Get<LifeManager>();
    StartNetworkTime();
    StepUntil(NtpTimeProvider::IsSynchronized);
    EXPECT_EQ(GameServices::Get<LifeManager>().rearms, askedFirst ? 1 : 0);
  }
}

TEST_F(ServicesTest, ASharedFlagReportsEachNewHolderAndTheLastToLeave) {
  std::string calls;
  SharedBool<int> flag(
      false, [&](bool state, int key) { calls += fmt::format("{}{} ", state ? '+' : '-', key); });
  for (const int key : {1, 1, 2}) flag.SetState(false, key);
  for (const int key : {3, 1}) flag.SetState(true, key);
  EXPECT_EQ(flag.ToString(), "False");
  flag.SetState(true, 2);
  EXPECT_TRUE(flag);
  EXPECT_EQ(calls, "-1 -2 +2 ");
}

TEST_F(ServicesTest, ThePauseEndsWithItsLastHolderAndRestoresTheTimeScale) {
  Time::SetScale(0.5f);
  Owner first, second;
  GamePause::Hold(&first);
  GamePause::Hold(&first);
  GamePause::Hold(&second);
  GamePause::Release(&first);
  EXPECT_TRUE(GamePause::IsPaused());
  GamePause::Release(&second);
  EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(ServicesTest, AHoldFollowsItsObject) {
  const Ref<Object> popup = Build("/popup: {active: false, AudioManager: }")->Find("popup");
  GamePause::Hold(popup->Get<AudioManager>());
  EXPECT_FALSE(GamePause::IsHeld());
  EXPECT_EQ(GamePause::Holders()[0].name, "AudioManager on popup");
  for (const bool shown : {true, false, true}) {
    popup->SetActive(shown);
    EXPECT_EQ(GamePause::IsPaused(), shown);
  }
  GamePause::Hold(popup);
  DestroyNow(popup);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(GamePause::Holders().empty());
}

class AudioSettingsTest : public EngineTest {
 protected:
  Ref<AudioManager> StartAudio() {
    const Ref<AudioManager> audio = Build("AudioManager:")->Get<AudioManager>();
    Step();
    audio->StartPlaylist("Menu");
    return audio;
  }
};

TEST_F(AudioSettingsTest, AnAdSilencesTheMusicWithoutTouchingThePlayersSetting) {
  const Ref<AudioManager> audio = StartAudio();
  audio->ChangeMusicStatusByAdManager(true);
  audio->ChangeMusicStatusByAdManager(true);
  audio->StartPlaylist("Gameplay");
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
  EXPECT_FALSE(Settings::Has(AudioManager::MUSIC_STATUS_KEY));
  audio->ChangeMusicStatusByAdManager(false);
  EXPECT_EQ(Audio::PlayingPlaylist(), "Gameplay");

  audio->ReverseMusicStatus();
  audio->ChangeMusicStatusByAdManager(true);
  audio->ChangeMusicStatusByAdManager(false);
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
}

TEST_F(AudioSettingsTest, SwitchesSurviveAKillAndAnyValueButOneIsOff) {
  Settings::SetInt(AudioManager::MUSIC_STATUS_KEY, 2);
  StartAudio()->SetSoundStatus(false);
  Restart();
  StartAudio();
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
  for (const std::string& bus : Audio::BusNames()) EXPECT_TRUE(Audio::IsBusMuted(bus));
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
  EXPECT_EQ(ShareManager::Create("t", "", "x", "", Facebook).targetPackage, "");
  using enum platform::ShareResult;
  for (const auto result : {NotShared, Unknown, Shared}) request.onResult(result);
  EXPECT_EQ(shares, 1);
}

}  // namespace
}  // namespace pondero
