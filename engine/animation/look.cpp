/*
 * Finds the page for a time by wrapping it over the book's length and counting pages down.
 */
#include "engine/animation/look.h"

namespace engine {

Picture FlipBook::At(float time) const {
  if (pages.empty()) return {};
  float total = 0;
  for (const Page& page : pages) total += page.seconds;
  float left = Repeat(time, total);
  for (const Page& page : pages) {
    left -= page.seconds;
    if (left < 0) return page.picture;
  }
  // Rounding can leave `left` at zero here.
  return pages.back().picture;
}

}  // namespace engine
