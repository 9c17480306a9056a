#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// Rock, scissors, paper between the dog and an alien that reads minds. Hands are numbered in that
// order, so each beats the next.
class Level23ContestStage : public Stage {
 protected:
  static constexpr int kHands = 3;

  struct AlienStates {
    const char *idle, *wins, *loses;
  };

  Ref<Character> moonpupAnimator, alienAnimator;
  Ref<Toucher> rockToucher, scissorToucher, paperToucher, alienToucher;
  List<Ref<Object>> moonpupHands, alienHands;
  Sound numberInputClickSFX, swishSFX, alienLaughSFX, alienSadSighSFX;
  FIELDS(Stage, moonpupAnimator, alienAnimator, rockToucher, scissorToucher, paperToucher,
         alienToucher, moonpupHands, alienHands, numberInputClickSFX, swishSFX, alienLaughSFX,
         alienSadSighSFX)

  virtual AlienStates Alien() const = 0;
  // The player has picked this hand.
  virtual Routine Fight(int playerInput) = 0;

  void Setup() override;
  List<Ref<Toucher>> Buttons() const { return {rockToucher, scissorToucher, paperToucher}; }
  void ShowResult(int playerInput, bool won, std::optional<Vec2> tickAt = {});

 private:
  void Prepare() override;
  void ShowHands(int moonpupIndex, int alienIndex);
};

// The alien reads minds with a third eye, which a finger can hold shut.
class Level23EyeStage : public Level23ContestStage {
 protected:
  Ref<Toucher> alienEyeToucher;
  Ref<Sprite> thirdEye;
  bool thirdEyeIsClosed = false;
  Sound slideDownFastSFX;
  FIELDS(Level23ContestStage, alienEyeToucher, thirdEye, thirdEyeIsClosed, slideDownFastSFX)

  void Setup() override;

 private:
  AlienStates Alien() const override { return {"AlienIdle", "AlienWins", "AlienLose"}; }
  Routine Fight(int playerInput) override;
  void CloseEye(bool closed);
};

}  // namespace pondero
