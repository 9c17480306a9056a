/*
 * Holds the opening and the two ways the bridge breaks for the stages that derive from it. Setup
 * wires the tap on the cowboy, which records its own mistake; Collapse only breaks the bridge and
 * drops him, so its callers must add the mistake.
 */
#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the first two stages share: a trembling cowboy, and a bridge that gives way at a touch.
class Level16BridgeStage : public Stage {
 protected:
  Ref<Character> _cowboy;
  Ref<Object> _bridge, _brokenBridge;
  List<Ref<TweenAnimation>> _bridgeParts;
  Ref<Toucher> _manToucher;
  Sound maleWorriedScaredSFX, crateBreakWoodSFX, scaredFunnyMaleSFX, maleHappyLaughMockSFX;
  FIELDS(Stage, _cowboy, _bridge, _brokenBridge, _bridgeParts, _manToucher, maleWorriedScaredSFX,
         crateBreakWoodSFX, scaredFunnyMaleSFX, maleHappyLaughMockSFX)

  void Prepare() override { _cowboy->PlayAnimation("CowboyTrembling"); }

  // An override must call this one too, or a tap on the cowboy does nothing.
  void Setup() override {
    Play(maleWorriedScaredSFX);
    On(_manToucher->onClick, [this] {
      ReplaceWith(_bridge, _brokenBridge);
      _cowboy->PlayAnimation("CowboyFall");
      LocalMoveY(_cowboy, -1.5f, 0.5f);
      Mistake(1, 2);
    });
  }

  void Collapse() {
    Play(crateBreakWoodSFX);
    Play(scaredFunnyMaleSFX);
    for (auto part : _bridgeParts) {
      part->Hide();
      part->Restart();
    }
    ReplaceWith(_bridge, _brokenBridge);
    LocalMoveY(_cowboy, -1, 0.5f);
  }
};

}  // namespace pondero
