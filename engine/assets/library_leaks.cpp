#include "engine/assets/library_leaks.h"

#if __has_feature(address_sanitizer)

#include <sanitizer/lsan_interface.h>

// Fontconfig holds on to its caches by offsets, which the checker cannot follow, and SDL never
// shuts D-Bus down.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

engine::IgnoreLeaks::IgnoreLeaks() { __lsan_disable(); }
engine::IgnoreLeaks::~IgnoreLeaks() { __lsan_enable(); }

#else

engine::IgnoreLeaks::IgnoreLeaks() = default;
engine::IgnoreLeaks::~IgnoreLeaks() = default;

#endif
