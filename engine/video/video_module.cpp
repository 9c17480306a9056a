#include "engine/video/video_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <set>
#include <string>

#include "engine/base/loaded_objects.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/video/video_decoder.h"

namespace engine {
namespace {

struct Loaded {
  const PonderoVideoCalls* calls = nullptr;
  std::string error;
  // What loading the library brought in: itself and the libraries behind it.
  std::set<LoadedObject> objects;
};

// Beside share/pondero: lib/pondero in the build folder as where the game is installed.
std::filesystem::path ModulePath() {
  return AssetRoot().parent_path().parent_path() / "lib/pondero/pondero-video.so";
}

Loaded Load() {
  const std::filesystem::path path = ModulePath();
  const std::set<LoadedObject> before = LoadedObjects();
  // Never unloaded: its calls are used until the game ends.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return {nullptr, fmt::format("The video decoder cannot be loaded: {}", dlerror())};
  Loaded result;
  std::ranges::set_difference(LoadedObjects(), before,
                              std::inserter(result.objects, result.objects.end()));
  // Loading the decoder's eighty libraries reads some 12 MiB of their pages as their symbols are
  // bound and they start, pages of encoders and network protocols that the game never runs; a clip
  // runs some 5 MiB.
  GiveBackReadOnlyPages(result.objects);
  using Entry = const PonderoVideoCalls* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(library, "pondero_video_calls"));
  result.calls = entry ? entry() : nullptr;
  if (!result.calls || result.calls->abi != kPonderoVideoAbi)
    return {nullptr,
            fmt::format("{} is not this game's video decoder", ShortAssetPath(path.string())),
            {}};
  return result;
}

// Set once the library has been loaded, or has failed to.
std::atomic<const Loaded*> loadedModule = nullptr;

}  // namespace

const PonderoVideoCalls& VideoModule() {
  // Never destroyed, as the library is never unloaded: a decoder that closes its clip reads it, on
  // whichever thread and however late.
  static const Loaded& loaded = *[] {
    auto* result = new Loaded(Load());
    if (!result->calls) Log::Error("{}", result->error);
    return result;
  }();
  loadedModule = &loaded;
  if (!loaded.calls) throw VideoError(loaded.error);
  return *loaded.calls;
}

void TrimVideoModule() {
  if (const Loaded* loaded = loadedModule.load()) GiveBackReadOnlyPages(loaded->objects);
}

}  // namespace engine
