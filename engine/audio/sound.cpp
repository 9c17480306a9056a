/*
 * Turns the sound fields of a scene into names that the sound bank knows, so a misspelt name fails
 * at its place in the content.
 */
#include "engine/audio/sound.h"

#include "engine/audio/sound_bank.h"
#include "engine/base/global.h"

namespace engine {
namespace {

constexpr std::string_view kFieldSuffix = "SFX";

Sound Checked(std::string_view name, const DataNode& where) {
  if (!name.empty() && !Global<SoundBank>().FindSound(name)) {
    where.Fail(fmt::format("there is no sound '{}'", name));
  }
  return std::string(name);
}

}  // namespace

void FieldTraits<Sound>::Read(Sound& field, const DataNode& node, const FieldContext&) {
  field = node.IsNull() ? Sound() : Checked(node.AsString(), node);
}

// A sound that the field already holds goes before the field's name. With neither a sound nor the
// suffix, the field is left as it is.
void FieldTraits<Sound>::Default(Sound& field, const FieldContext& context) {
  std::string_view name = context.name;
  if (field) {
    name = field.Name();
  } else if (name.ends_with(kFieldSuffix)) {
    name.remove_suffix(kFieldSuffix.size());
  } else {
    return;
  }
  field = Checked(name, context.source);
}

}  // namespace engine
