#pragma once

namespace engine {

// Lets go of the fonts that text and pictures have shaped on this thread, with their glyphs. Each
// thread's Pango keeps every face at every size that it was asked for as long as the thread lives,
// and the lettering of the levels' pictures asks for many: what one level shaped would otherwise
// stay through all the levels after it. They are loaded again when next wanted; text already
// shaped keeps its own until it goes.
void ForgetThreadFonts();

}  // namespace engine
