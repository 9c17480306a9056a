#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/character.h"
#include "engine/render/renderer.h"

namespace engine {

class Puppet;

// Draws a character and plays its named states. A name is looked for in `states`, then in the
// states.yaml beside the scene, then among the shared motions. Hiding rewinds the state.
class Animator : public Renderer {
 public:
  Character character;
  std::string state;  // The current one; without any, the character idles.
  AnimationStates states;
  float speed = 1;
  bool frozen = false;
  bool flipX = false;
  FIELDS(Renderer, character, state, states, speed, frozen, flipX)

  // When a state has run its length, once, even if its motion loops on.
  Event<const std::string&> onFinished;

  // Starts at `progress`, from 0 to 1. An unknown name is logged, and changes nothing.
  void Play(std::string_view name, float progress = 0);
  bool HasState(std::string_view name) const { return FindState(name).has_value(); }
  // Of the current state, in seconds at speed 1.
  float Length() const;
  float Progress() const { return _time / Length(); }
  void Seek(float progress);

  // Where a bone is now, in the object's own space. Throws an ArgumentError for an unknown one.
  Affine BonePlace(std::string_view bone) const;
  // What shows on a bone and those it carries, in the object's own space: the head, for "skull".
  // Throws an ArgumentError for an unknown bone.
  Box BoneBounds(std::string_view bone) const;

  void OnLoaded(const DataNode& source) override;
  void OnDisable() override { Seek(0); }
  void Update() override;
  void Draw(DrawList& list) const override;
  Box LocalBounds() const override;

 private:
  std::optional<AnimationState> FindState(std::string_view name) const;
  const Puppet& Current() const;
  std::vector<BonePose> Poses() const;
  int BoneIndex(std::string_view bone) const;
  Affine Flip() const;
  void Finish();

  mutable std::shared_ptr<const Puppet> _puppet;  // Of `state`, made when first needed.
  float _time = 0;
  bool _finished = false;
  // The pose that the last state was left in fades out of the new one.
  std::vector<BonePose> _leftPoses;
  float _blend = 1;
};

}  // namespace engine
