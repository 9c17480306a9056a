/*
 * Drops this thread's default Pango font map; Pango makes another on demand.
 */
#include "engine/text/thread_fonts.h"

#include <pango/pangocairo.h>

namespace engine {

void ForgetThreadFonts() { pango_cairo_font_map_set_default(nullptr); }

}  // namespace engine
