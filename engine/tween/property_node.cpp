/*
 * Moves one property between two ends. Begin reads the ends, unless StartFrom or StartFromEnd has
 * fixed them, and SetEnds has Plan measure the way for tweens that go by speed. Show then writes
 * the value of each moment, carries along what others did to a relative one, and logs moved places
 * as journeys. EndsOfPlace foretells where it will leave a place.
 */
#include "engine/tween/property_node.h"

#include "engine/tween/journeys.h"

namespace engine {
namespace {

Channels NearestTurn(Channels from, Channels to) {
  auto nearest = [](float start, float end) {
    // Brings the end within 180 degrees of the start by whole turns: from 350 to 10 becomes 370, a
    // turn of 20 onwards.
    return end - 360 * std::ceil((end - start - 180) / 360);
  };
  return {nearest(from.x, to.x), nearest(from.y, to.y), nearest(from.z, to.z), 0};
}

}  // namespace

PropertyNode::PropertyNode(Ref<Owner> owner, TweenProperty property, Channels end, float duration)
    : TweenNode(std::move(owner)),
      _duration(std::max(duration, 0.f)),
      _property(std::move(property)),
      _end(end) {}

void PropertyNode::SetSpeedBased() {
  // The duration given so far is taken as the speed; a second call keeps the first.
  if (!_speed) _speed = _duration;
  ReadEnds();
}

void PropertyNode::StartFromEnd() {
  // Read before FixEnds writes the start over it.
  const Channels present = _property.get();
  FixEnds(_relative ? present + _end : _end, present);
}

void PropertyNode::StartFrom(Channels start) { FixEnds(start, _relative ? start + _end : _end); }

void PropertyNode::FixEnds(Channels from, Channels to) {
  _endsFixed = true;
  SetEnds(from, to);
  // Shows the start at once, before the tween begins.
  _property.set(from);
}

void PropertyNode::ReadEnds() {
  if (_endsFixed) return SetEnds(_from, _to);
  const Channels present = _property.get();
  SetEnds(present, _relative ? present + _end : _end);
}

void PropertyNode::SetEnds(Channels from, Channels to) {
  _from = from;
  // A relative turn keeps its size, so 720 degrees go round twice.
  _to = _property.shortestTurn && !_relative ? NearestTurn(from, to) : to;
  const float distance = Plan(_from, _to);
  // A sequence has laid out its steps by the length they had when they were added.
  if (_speed && !nested)
    _duration = *_speed > 0 ? distance / *_speed : std::numeric_limits<float>::infinity();
}

void PropertyNode::Begin() {
  ReadEnds();
  _written = _from;
  _drift = {};
  _shown.reset();
}

void PropertyNode::Show(Moment moment) {
  Channels value = ValueAt(_from, _to, Progress(moment.seconds));
  if (timing.loopType == LoopType::Incremental)
    value = value + (_to - _from) * static_cast<float>(moment.loop);
  // What moves a place goes along its way, unless it starts over: a loop that restarts, or a
  // moment before the last one shown.
  const Ref<Object>& object = TargetObject();
  const bool moves = _property.place != TweenProperty::Place::None && object;
  bool leapt = false;
  if (moves) {
    if (_shown && _shown->loop != moment.loop) {
      leapt = timing.loopType == LoopType::Restart;
    } else if (_shown) {
      // On the way back seconds fall, so there a rise is the leap.
      leapt =
          moment.returning ? moment.seconds > _shown->seconds : moment.seconds < _shown->seconds;
    }
    _shown = moment;
    // Must come before the setter, as Depart notes the place the object is leaving.
    if (const uint32_t round = Journeys::Round(); _round != round) {
      _round = round;
      _journey = Journeys::Depart(object);
    }
  }
  if (!_relative || _endsFixed) {
    _property.set(value);
  } else {
    // Whatever changed since the last write is someone else's doing. If it wrote 3 and now finds
    // 5, the drift is 2, and a value of 4 is set as 6.
    _drift = _drift + (_property.get() - _written);
    _property.set(value + _drift);
    // Read back, so that a setter that alters the value is not mistaken for drift.
    if (IsAlive()) _written = _property.get();
  }
  // A setter may have destroyed it.
  if (moves && object) Journeys::Arrive(_journey, object, leapt);
}

void PropertyNode::Undo() { _property.set(_from); }

// False only if the tween loops forever; true without an entry if it does not move this object's
// place or is over.
bool PropertyNode::EndsOfPlace(const Ref<Object>& object, double since,
                               std::vector<PlaceEnd>& ends) const {
  if (_property.place == TweenProperty::Place::None || TargetObject() != object || !IsAlive() ||
      IsComplete())
    return true;
  if (timing.loops == kForever) return false;
  // A relative one adds what it has still to go to whatever else has moved the place meanwhile.
  const bool isOffset = _relative && !_endsFixed;
  Channels from = _from, to = _to, gone;
  // Its ends have not been read yet, so they are worked out here as Begin would; an offset counts
  // from zero.
  if (!HasStarted() && !_endsFixed) {
    from = isOffset ? Channels() : _property.get();
    to = _end;
  } else if (isOffset) {
    // What it has covered itself: having written 6 with a drift of 2, it has gone 4, and of 10 it
    // has 6 to go.
    gone = _written - _drift;
  }
  Channels value = ValueAt(from, to, 1);
  // An even number of yoyo loops finishes back at the start.
  if (timing.loopType == LoopType::Yoyo && timing.loops % 2 == 0) value = from;
  // Three loops from 0 to 10 end at 10 + 2 * 10 = 30.
  if (timing.loopType == LoopType::Incremental)
    value = value + (to - from) * static_cast<float>(timing.loops - 1);
  ends.push_back(
      {Length() - since, _property.place, _property.axis, value - gone, isOffset, value - from});
  return true;
}

}  // namespace engine
