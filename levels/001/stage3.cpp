/*
 * Runs a stage where apples come down press by press and one is then picked. Setup marks each
 * index as hanging. A press on the tree or on a hanging apple leads to Fall, and a press on a
 * fallen one to Choose, which goes by landings and index.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The bad apple only shows once they have all come down.
class Level1Stage3 : public Stage {
  List<Ref<Toucher>> apples;
  Ref<Toucher> tree;
  List<Vec2> targetPositions;
  List<int> targetRotations;
  Sound leavesRustleCrunchSFX, hitSplatSFX;
  FIELDS(Stage, apples, tree, targetPositions, targetRotations, leavesRustleCrunchSFX, hitSplatSFX)

  List<int> _hanging;
  // Counts landings, while _hanging shrinks as a fall begins, so an apple in the air is in
  // neither.
  int _fallCount = 0;

  void Setup() override {
    On(tree->onPress, [this] {
      // Once every apple is down, there is nothing left to shake off.
      _hanging.empty() ? void(Refuse(tree)) : Fall(Random::Pick(_hanging));
    });
    for (int i = 0; i < apples.Count(); ++i) {
      _hanging.push_back(i);
      On(apples[i]->onPress, [this, i] { _hanging.Contains(i) ? Fall(i) : Choose(i); });
    }
  }

  void Fall(int i) {
    const Ref<Toucher> apple = apples[i];
    Play(leavesRustleCrunchSFX);
    _hanging.Remove(i);
    apple->Deactivate();
    // Ends on the target angle by way of an extra full turn: from 10 to 30 it turns by -340 and
    // stops at -330, which is 30.
    RotateBy(apple, static_cast<float>(targetRotations[i]) - apple->Angle() - 360, 1)
        .SetEase(Ease::InSine);
    Move(apple, targetPositions[i], 1).SetEase(Ease::InSine).OnComplete([this, apple] {
      Play(hitSplatSFX);
      const Ref<Object> splat = apple->Child(0);
      splat->Show();
      Fade(splat->Get<Sprite>(), 1, 0.2f).From(0.f);
      ScaleTo(splat, 0, 0.2f).From();
      ++_fallCount;
      apple->Activate();
    });
  }

  void Choose(int i) {
    if (_fallCount < apples.Count()) {
      Mistake({.MistakeNo = 1, .RestartStage = false});
    } else if (i != 0) {
      Mistake({.MistakeNo = 2, .RestartStage = false});
    } else {
      Complete();
    }
  }
};

REGISTER_COMPONENT(Level1Stage3);

}  // namespace pondero
