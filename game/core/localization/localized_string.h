#pragma once

#include <string>

#include "engine/scene/fields.h"
#include "game/core/localization/localization.h"

namespace pondero {

// Names a text. As a scene-set field it is written as its key, which must exist.
struct LocalizedString {
  std::string key;
  std::string localeOverride;  // The code of a language to use whichever is selected.

  LocalizedString() = default;
  LocalizedString(std::string key) : key(std::move(key)) {}
  LocalizedString(const char* key) : key(key) {}

  bool IsEmpty() const { return key.empty(); }

  // Empty if no text is named.
  template <class... Args>
  std::string Get(const Args&... args) const {
    return IsEmpty() ? "" : Localization::Format(key, {fmt::to_string(args)...}, localeOverride);
  }
};

}  // namespace pondero

template <>
struct engine::FieldTraits<pondero::LocalizedString> {
  static void Read(pondero::LocalizedString& field, const DataNode& node, const FieldContext&) {
    field.key = node.IsNull() ? "" : node.AsString();
    if (!field.IsEmpty() && pondero::Localization::Find(field.key).empty())
      node.Fail(fmt::format("there is no text '{}'", field.key));
  }
};
