/*
 * Wires the car's trigger to the mishaps that wreck it. The saw and the hammer both go through
 * Work, which swaps the tool for its animation and, a second later, the car for its new look
 * before it calls back. Fire swaps and counts the mistake at once.
 */
#include "levels/024/workshop_stage.h"

#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

void Level24WorkshopStage::Work(Ref<Object> tool, Ref<TweenAnimation> animated, Ref<Object> look,
                                std::function<void()> then) {
  // The trigger goes first: the new look is a second away, and another tool entering meanwhile
  // would start a second job.
  _car->Deactivate();
  animated->Restart();
  ReplaceWith(tool, animated);
  WaitAndDo(1, [this, look, then] {
    ReplaceWith(_carNormal, look);
    then();
  });
}

void Level24WorkshopStage::SawRuins(int mistakeNo) {
  OnEnter(_car, kChainsaw, [this, mistakeNo](auto saw) {
    Play(chainsawWhirrSFX);
    Work(saw, _animatedSaw, _cutCar, [this, mistakeNo] { Mistake(mistakeNo, 1); });
  });
}

void Level24WorkshopStage::HammerRuins(Ref<Object> hammer, int mistakeNo) {
  Work(hammer, _animatedHammer, _brokenCar, [this, mistakeNo] { Mistake(mistakeNo, 1); });
}

void Level24WorkshopStage::FireRuins(Ref<Object> blaze, int mistakeNo,
                                     std::optional<Vec2> crossAt) {
  OnEnter(_car, kFire, [this, blaze, mistakeNo, crossAt](auto fire) {
    _car->Deactivate();
    ReplaceWith(fire, blaze);
    Mistake(mistakeNo, 1, crossAt);
  });
}

void Level24WorkshopStage::RefuseDropsInVain(const Ref<Dragger>& answered,
                                             const Ref<TriggerEmitter>& answeredBy) {
  TrackOver(*this, answeredBy, ColliderOf(answered), _answeredOver);
  for (const Ref<Dragger>& tool : GetAllInChildren<Dragger>(Inactive::Include)) {
    // The flag is read at the drop, not here, so `answered` gets no second refusal over
    // `answeredBy`.
    RefuseWhenDroppedInVain(*this, tool,
                            [this, tool, answered] { return tool != answered || !_answeredOver; });
  }
}

}  // namespace pondero
