#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/base/color.h"

namespace engine {

class Paragraph;

// One of the pictures that show a paragraph. Letters are white and take their colour when drawn,
// so fading or recolouring text rasterises nothing.
struct Lettering {
  enum class Kind { Outline, Letters, Icon };

  Kind kind;
  Picture picture;
  Box box;
  std::optional<Color> color;  // Given by markup.
};

// Bottom first. The outline's width is in font sizes.
std::vector<Lettering> LetteringOf(std::shared_ptr<const Paragraph> paragraph, float outline);

}  // namespace engine
