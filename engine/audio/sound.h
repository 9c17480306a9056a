#pragma once

#include <string>
#include <utility>

#include "engine/scene/fields.h"

namespace engine {

// The name of a sound of the sound bank; the empty one is silence. As a field left unset in its
// scene, `popSFX` or `_popSFX` is the sound "pop".
class Sound {
 public:
  Sound() = default;
  Sound(std::string name) : _name(std::move(name)) {}
  Sound(const char* name) : _name(name) {}

  const std::string& Name() const { return _name; }
  explicit operator bool() const { return !_name.empty(); }
  bool operator==(const Sound&) const = default;

 private:
  std::string _name;
};

template <>
struct FieldTraits<Sound> {
  static void Read(Sound& field, const DataNode& node, const FieldContext& context);
  static void Default(Sound& field, const FieldContext& context);
};

}  // namespace engine
