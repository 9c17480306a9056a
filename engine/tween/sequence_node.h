/*
 * Declares a node that drives its steps itself, seeking nested tweens and firing callbacks from
 * one sorted list, so that a single clock with its delay and loops governs them together.
 */
#pragma once

#include <vector>

#include "engine/tween/tween_node.h"

namespace engine {

// The timeline behind a TweenSequence.
class SequenceNode final : public TweenNode {
 public:
  explicit SequenceNode(Ref<Owner> owner);

  void Append(std::shared_ptr<TweenNode> tween);
  void Join(std::shared_ptr<TweenNode> tween) { Insert(_lastAppend, std::move(tween)); }
  void Wait(float seconds);
  void Call(Tween::Callback callback);
  void Insert(float time, std::shared_ptr<TweenNode> tween);
  void CallAt(float time, Tween::Callback callback);

  bool PlaysOn(const Ref<Object>& object) const override;
  bool CallsBack() const override;
  bool EndsOfPlace(const Ref<Object>& object, double since,
                   std::vector<PlaceEnd>& ends) const override;
  void Release() override;

 private:
  struct Step {
    // Counted from the start of a loop, after the sequence's delay.
    float time = 0;
    std::shared_ptr<TweenNode> tween;  // or else the callback
    Tween::Callback callback;
    // Keeps a callback from firing twice in one loop; cleared between loops.
    bool called = false;
  };

  float LoopLength() const override { return _length; }
  void BeginNextLoop() override;
  void Show(Moment moment) override;
  void Undo() override;
  void OnReset() override;
  void OnKilled() override;

  void Add(Step step, float length);
  void PlayForwardTo(double time, bool withCallbacks);
  void PlayBackTo(double time);

  std::vector<Step> _steps;  // by time, then in the order they were added
  float _length = 0;
  // Where Join puts its step: after appending 1 s and then 2 s, this is 1 and _length is 3.
  float _lastAppend = 0;
  double _shown = 0;
};

}  // namespace engine
