#pragma once

#include "engine/tween/property.h"
#include "engine/tween/tween_node.h"

namespace engine {

// A tween of one value, along a straight line unless a subclass says otherwise.
class PropertyNode : public TweenNode {
 public:
  PropertyNode(Ref<Owner> owner, TweenProperty property, Channels end, float duration);

  void SetRelative() { _relative = true; }
  void SetSpeedBased();
  void StartFromEnd();
  void StartFrom(Channels start);

 protected:
  // Plans the way, once both ends are known, and returns its length.
  virtual float Plan(Channels from, Channels to) { return (to - from).Length(); }
  virtual Channels ValueAt(Channels from, Channels to, float progress) const {
    return Blend(from, to, progress);
  }

  bool EndsOfPlace(const Ref<Object>& object, double since,
                   std::vector<PlaceEnd>& ends) const override;

 private:
  float LoopLength() const override { return _duration; }
  void Begin() override;
  void Show(Moment moment) override;
  void Undo() override;

  void FixEnds(Channels from, Channels to);
  void SetEnds(Channels from, Channels to);
  void ReadEnds();

  // What a frame reads first.
  Channels _from, _to;
  float _duration;
  bool _relative = false;
  bool _endsFixed = false;
  TweenProperty _property;
  Channels _end;  // as the maker gave it
  std::optional<float> _speed;

  // A relative tween carries along whatever others do to the value between two of its frames.
  Channels _written, _drift;
  std::optional<Moment> _shown;  // the last, since the start
  // The journey that it notes its frames in, and in which round of them.
  uint32_t _round = 0, _journey = 0;
};

}  // namespace engine
