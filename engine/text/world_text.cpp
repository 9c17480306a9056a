/*
 * Sets the layout again at each use, so a changed text, style or size needs no notice.
 */
#include "engine/text/world_text.h"

namespace engine {

void WorldText::DescribeFields(Fields& fields) {
  fields.Add("text, size", text, size);
  style.DescribeFields(fields);
  Renderer::DescribeFields(fields);
}

const TextLayout& WorldText::Layout() const {
  _layout.Set(text, style, Box::Around({}, size));
  return _layout;
}

REGISTER_COMPONENT(WorldText);

}  // namespace engine
