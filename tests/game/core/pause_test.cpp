/*
 * Checks the flag shared by several holders and the game pause, which stops time while anyone
 * holds it. Holders are told apart by identity and not counted by calls, so each test holds twice
 * or releases in mixed order and then reads the time scale or the holder list.
 */
#include "engine/scene/application.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/pause/game_pause.h"
#include "game/core/pause/shared_bool.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using PauseTest = EngineTest;

TEST_F(PauseTest, ASharedFlagReportsEachNewHolderAndTheLastToLeave) {
  std::string calls;
  SharedBool<int> flag(
      false, [&](bool state, int key) { calls += fmt::format("{}{} ", state ? '+' : '-', key); });
  // Holding again with key 1 is silent; a key is reported when it joins.
  for (const int key : {1, 1, 2}) flag.SetState(false, key);
  // Key 3 never held the flag and key 1 leaves while 2 remains, so neither is reported and the
  // flag stays false until 2 leaves.
  for (const int key : {3, 1}) flag.SetState(true, key);
  EXPECT_EQ(flag.ToString(), "False");
  flag.SetState(true, 2);
  EXPECT_TRUE(flag);
  EXPECT_EQ(calls, "-1 -2 +2 ");
}

TEST_F(PauseTest, ThePauseEndsWithItsLastHolderAndRestoresTheTimeScale) {
  Time::SetScale(0.5f);
  Owner first, second;
  GamePause::Hold(&first);
  // A second hold by the same owner adds nothing, so one release is enough for it.
  GamePause::Hold(&first);
  GamePause::Hold(&second);
  GamePause::Release(&first);
  EXPECT_TRUE(GamePause::IsPaused());
  GamePause::Release(&second);
  // The scale returns to what it was before the pause, not to 1.
  EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(PauseTest, AHoldFollowsItsObject) {
  const Ref<Object> popup = Build("/popup: {active: false, AudioManager: }")->Find("popup");
  GamePause::Hold(popup->Get<AudioManager>());
  // A hold by a component on an inactive object is listed but has no effect until the object is
  // shown.
  EXPECT_FALSE(GamePause::IsHeld());
  EXPECT_EQ(GamePause::Holders()[0].name, "AudioManager on popup");
  for (const bool shown : {true, false, true}) {
    popup->SetActive(shown);
    EXPECT_EQ(GamePause::IsPaused(), shown);
  }
  // The object and its component now both hold, and destroying the object must drop both.
  GamePause::Hold(popup);
  DestroyNow(popup);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(GamePause::Holders().empty());
}

TEST_F(PauseTest, TimeStandsStillWhileTheGameIsAwayAndAnotherHoldOutlastsIt) {
  Application::SetPaused(true);
  GamePause::HoldWhileAway();
  // Asking twice must not leave a second hold behind when the application comes back.
  GamePause::HoldWhileAway();
  EXPECT_TRUE(GamePause::IsPaused());
  Application::SetPaused(false);
  EXPECT_FALSE(GamePause::IsPaused());
  Owner popup;
  GamePause::Hold(&popup);
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_TRUE(GamePause::IsPaused());
  GamePause::Release(&popup);
  EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace pondero
