#pragma once

#include <map>
#include <string>

#include "levels/kit/stage.h"

namespace pondero {

// A ball of three parts beside three buckets of paint. Dipped, every part that no accessory covers
// takes the paint, mixed with the colour it has; the stage wants each part in the colour of the
// picture, and a part that reaches a colour its target can never come back from fails it.
// A part's object is named by its present colour. The five stages differ in their scenes only,
// and in one rule: where a part and a paint do not mix, the paint covers the part, unless
// `unmixableIsMistake` is set, when the dip is a mistake and the part stays as it was.
class Level120BallStage : public Stage {
 protected:
  Sound paintingSFX, accessorySFX, resetSFX;
  Ref<Sprite> ballTop, ballBottom, ballMid;
  Ref<Object> ballBandana, ballBowl, ballBelt;
  Ref<Dragger> bandanaDragger, bowlDragger, beltDragger, ballDragger;
  Color blue, red, green, purple, gray, black, brown, darkRed;
  Ref<TriggerEmitter> ballTE;
  Ref<Toucher> resetToucher;
  // The tip of the button's claw, over the ball: what it takes off is lifted there first.
  Ref<Object> clawTip;
  bool ballTopPaintable = true, ballBottomPaintable = true, ballMidPaintable = true;
  // The targets of the top, the middle and the bottom, in that order.
  List<std::string> targetColors;
  bool gameFinished = false;
  bool unmixableIsMistake = false;
  FIELDS(Stage, paintingSFX, accessorySFX, resetSFX, ballTop, ballBottom, ballMid, ballBandana,
         ballBowl, ballBelt, bandanaDragger, bowlDragger, beltDragger, ballDragger, blue, red,
         green, purple, gray, black, brown, darkRed, ballTE, resetToucher, clawTip,
         ballTopPaintable, ballBottomPaintable, ballMidPaintable, targetColors, gameFinished,
         unmixableIsMistake)

  std::map<std::string, List<std::string>> mistakeColors;
  Vec3 ballStartRef, bandanaStartPosRef, bowlStartPosRef, beltStartPosRef;

  void Prepare() override;
  void Setup() override;

  void WearBelt();
  void WearBandana();
  void WearBowl();
  void ColorTheBall(Ref<Object> bucket);
  void PaintProcess(Color color, const std::string& name);
  void PaintPart(const Ref<Sprite>& part, Color color, const std::string& name,
                 const std::string& target);
  static std::string MixtureHandler(const std::string& current, const std::string& dip);
  Color GetColorByName(const std::string& name) const;
  static bool IsPair(std::string_view a, std::string_view b, std::string_view x,
                     std::string_view y);
  void FailCheck();
  Routine SuccessCheck();
  void ResetAttachments();
  void TriggerFail();

 private:
  void Wear(const Ref<Dragger>& loose, const Ref<Object>& worn, bool& paintable);
  void TakeOff(const Ref<Dragger>& loose, const Ref<Object>& worn, Vec3 start, bool& paintable);
  bool Fails(const Ref<Sprite>& part, int index) const;
  bool Reached(const Ref<Sprite>& part, int index) const;
};

}  // namespace pondero
