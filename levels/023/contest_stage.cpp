/*
 * Runs a round of the hand game whose outcome is settled before the alien's hand is chosen. A
 * button press starts the stage's own Fight, which ends in ShowResult with the verdict. In the eye
 * stage, that verdict is whether the third eye is being held shut when the wait runs out.
 */
#include "levels/023/contest_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

void Level23ContestStage::Prepare() {
  ShowHands(0, 0);
  moonpupAnimator->PlayAnimation("MoonpupIdle");
  alienAnimator->PlayAnimation(Alien().idle);
}

void Level23ContestStage::Setup() {
  for (int hand = 0; hand < kHands; ++hand) {
    On(Buttons()[hand]->onClick, [this, hand] {
      Play(numberInputClickSFX);
      StartRoutine(Fight(hand));
    });
  }
  // A poke only amuses it: the game is won with a hand, not a finger in its ribs.
  StirWhenPressed(
      *this, alienToucher, alienLaughSFX,
      [this] { return PunchScale(alienAnimator, 0.06f, 0.4f, 4); }, [this] { return IsPlaying(); });
}

void Level23ContestStage::ShowHands(int moonpupIndex, int alienIndex) {
  for (int hand = 0; hand < kHands; ++hand) {
    moonpupHands[hand]->SetActive(hand == moonpupIndex);
    alienHands[hand]->SetActive(hand == alienIndex);
  }
}

void Level23ContestStage::ShowResult(int playerInput, bool won, std::optional<Vec2> tickAt) {
  Play(swishSFX);
  Play(won ? alienSadSighSFX : alienLaughSFX);
  moonpupAnimator->PlayAnimation(won ? "MoonpupWins" : "MoonpupLose");
  alienAnimator->PlayAnimation(won ? Alien().loses : Alien().wins);
  // The alien's hand is made to fit the verdict, so there is no draw. Paper (2) wins against (2 +
  // 1) % 3 = 0, rock; rock (0) loses to (0 + 2) % 3 = 2, paper.
  ShowHands(playerInput, (playerInput + (won ? 1 : 2)) % kHands);
  won ? Complete(2, tickAt) : Mistake(1, 2);
}

void Level23EyeStage::Setup() {
  Level23ContestStage::Setup();
  On(alienEyeToucher->onPress, [this] {
    // Shut already, it needs no finger until a hand is picked and it opens.
    if (!thirdEye->IsActiveSelf()) {
      if (IsPlaying()) Refuse(alienEyeToucher);
      return;
    }
    Play(slideDownFastSFX);
    CloseEye(true);
  });
  On(alienEyeToucher->onRelease, [this] { CloseEye(false); });
}

// Only the sprite is switched off; the object stays active, so the press handler can still tell a
// shut eye from a hidden one.
void Level23EyeStage::CloseEye(bool closed) {
  thirdEyeIsClosed = closed;
  thirdEye->SetEnabled(!closed);
}

Routine Level23EyeStage::Fight(int playerInput) {
  for (auto button : Buttons()) button->Deactivate();
  Buttons()[playerInput]->Child(0)->Show();
  thirdEye->Show();
  co_await Delay(2);
  thirdEye->Hide();
  // Only this moment counts: a finger lifted just before the two seconds are up loses, and one put
  // down just in time wins.
  ShowResult(playerInput, thirdEyeIsClosed);
}

}  // namespace pondero
