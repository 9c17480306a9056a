#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace engine {

// Text among the sprites, black unless told otherwise. The fields of its style are set in a file
// as if they were its own, in world units.
class WorldText : public Renderer {
 public:
  WorldText() { color = Color::Black(); }

  std::string text;
  Vec2 size;  // Of the box around the origin; zero sets no limit.
  TextStyle style{.fontSize = 0.4f};

  void DescribeFields(Fields& fields) override;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& Text() const { return text; }
  const TextLayout& Layout() const;

  void Draw(DrawList& list) const override { Layout().Draw(list, LocalToWorld(), color); }
  Box LocalBounds() const override { return Layout().Bounds(); }

 private:
  mutable TextLayout _layout;
};

}  // namespace engine
