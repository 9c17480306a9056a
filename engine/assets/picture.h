#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/fields.h"

namespace engine {

class Bitmap;
class PictureSource;

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// A drawing that can be shown at any size. A cheap handle; empty by default.
class Picture {
 public:
  Picture() = default;
  explicit Picture(std::shared_ptr<const PictureSource> source) : _source(std::move(source)) {}

  // "stock/red-apple"; "content/art/props#bomb" for an id in that SVG sheet; and, from `folder`,
  // "noodle" for an id in art.svg or "extra#noodle" for one in extra.svg. Throws an ArgumentError
  // when there is no such picture and a ContentError when its file is malformed.
  static Picture Load(std::string_view name, const std::filesystem::path& folder = {});
  // Every picture of a sheet, in the order of the file.
  static std::vector<Picture> LoadSheet(const std::filesystem::path& file);
  static Picture FromBitmap(Bitmap bitmap, Vec2 size);

  explicit operator bool() const { return _source != nullptr; }
  // The id or the stock name.
  std::string_view Name() const;
  // The box around the ink, in world units from the pivot, at the size it was drawn.
  Box Bounds() const;
  Vec2 Size() const { return Bounds().Size(); }
  // The borders that keep their size when it is sliced, in world units.
  Insets Slice() const;
  const std::shared_ptr<const PictureSource>& Source() const { return _source; }

  bool operator==(const Picture&) const = default;

 private:
  std::shared_ptr<const PictureSource> _source;
};

// The picture that a value in a YAML file names; what is wrong is reported at that value.
Picture ReadPicture(const DataNode& name);

template <>
struct FieldTraits<Picture> {
  static void Read(Picture& field, const DataNode& node, const FieldContext&) {
    field = ReadPicture(node);
  }
};

}  // namespace engine
