#pragma once

// The game is written in the engine's words, without the prefix.
namespace engine {}
namespace pondero {
using namespace engine;  // NOLINT(google-build-using-namespace)
}
