#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the stages of this level share: a man's head, and tools that are stroked over it.
class Level5HairStage : public Stage {
 protected:
  struct Strokes {
    Ref<Object> start, end;
    int count = 2;
    float turnBackSeconds = 0.25f;
  };

  Ref<Character> manCharacter;
  Ref<TriggerEmitter> manTriggerEmitter;
  FIELDS(Stage, manCharacter, manTriggerEmitter)

  // Takes the tool from the player, works it to and fro, and sends it home.
  TweenSequence Stroke(Ref<Dragger> tool, const Strokes& strokes);
  // Leaves the man bald and weeping.
  void Shear(const Ref<Dragger>& scissors, const Strokes& strokes, Ref<Object> clippings);
};

}  // namespace pondero
