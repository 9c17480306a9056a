#pragma once

namespace engine {

// Work that is skipped while nothing that it rests on has changed is done anyway in the check
// build, which the tests and the scripted player run, and a result that differs is an error: a
// change that the skipping misses cannot pass unseen.
#ifdef NDEBUG
inline constexpr bool kVerifiesSkippedWork = false;
#else
inline constexpr bool kVerifiesSkippedWork = true;
#endif

}  // namespace engine
