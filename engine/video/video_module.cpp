#include "engine/video/video_module.h"

#include <dlfcn.h>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/video/video_decoder.h"

namespace engine {
namespace {

struct Loaded {
  const PonderoVideoCalls* calls = nullptr;
  std::string error;
};

// Beside share/pondero: lib/pondero in the build folder as where the game is installed.
std::filesystem::path ModulePath() {
  return AssetRoot().parent_path().parent_path() / "lib/pondero/pondero-video.so";
}

Loaded Load() {
  const std::filesystem::path path = ModulePath();
  // Never unloaded: its calls are used until the game ends.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return {nullptr, fmt::format("The video decoder cannot be loaded: {}", dlerror())};
  using Entry = const PonderoVideoCalls* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(library, "pondero_video_calls"));
  const PonderoVideoCalls* calls = entry ? entry() : nullptr;
  if (!calls || calls->abi != kPonderoVideoAbi)
    return {nullptr,
            fmt::format("{} is not this game's video decoder", ShortAssetPath(path.string()))};
  return {calls, {}};
}

}  // namespace

const PonderoVideoCalls& VideoModule() {
  static const Loaded loaded = [] {
    Loaded result = Load();
    if (!result.calls) Log::Error("{}", result.error);
    return result;
  }();
  if (!loaded.calls) throw VideoError(loaded.error);
  return *loaded.calls;
}

}  // namespace engine
