#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a car, and the chainsaw and the hammer that can wreck it.
class Level24WorkshopStage : public Stage {
 protected:
  static constexpr auto kChainsaw = "CustomTag3", kHammer = "CustomTag4", kFire = "CustomTag5";

  Ref<TriggerEmitter> _car;
  Ref<Object> _carNormal, _cutCar, _brokenCar;
  Ref<TweenAnimation> _animatedSaw, _animatedHammer;
  Sound chainsawWhirrSFX;
  FIELDS(Stage, _car, _carNormal, _cutCar, _brokenCar, _animatedSaw, _animatedHammer,
         chainsawWhirrSFX)

  // The animated tool takes over from the dragged one, and a second later the car looks like this.
  void Work(Ref<Object> tool, Ref<TweenAnimation> animated, Ref<Object> look,
            std::function<void()> then);
  void SawRuins(int mistakeNo);
  void HammerRuins(Ref<Object> hammer, int mistakeNo);
  // The cross goes where the search puts it, or at `crossAt`.
  void FireRuins(Ref<Object> blaze, int mistakeNo, std::optional<Vec2> crossAt = {});
  // A tool let go where nothing takes it wags as it slides home; but `answered`, let go over
  // `answeredBy`, has had its answer there already.
  void RefuseDropsInVain(const Ref<Dragger>& answered, const Ref<TriggerEmitter>& answeredBy);

 private:
  bool _answeredOver = false;
};

}  // namespace pondero
