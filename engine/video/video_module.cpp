#include "engine/video/video_module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/video/video_decoder.h"

namespace engine {
namespace {

// A loaded object, by its name and the address that it is loaded at.
using Object = std::pair<std::string, uintptr_t>;

struct Loaded {
  const PonderoVideoCalls* calls = nullptr;
  std::string error;
  // What loading the library brought in: itself and the libraries behind it.
  std::set<Object> objects;
};

Object ObjectOf(const dl_phdr_info& info) {
  return {info.dlpi_name ? info.dlpi_name : "", static_cast<uintptr_t>(info.dlpi_addr)};
}

std::set<Object> LoadedObjects() {
  std::set<Object> objects;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        static_cast<std::set<Object>*>(out)->insert(ObjectOf(*info));
        return 0;
      },
      &objects);
  return objects;
}

// Whether the loader wrote to the object's code as it relocated it, so that its pages of code are
// not all the file's.
bool HasTextRelocations(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info.dlpi_phdr[i];
    if (header.p_type != PT_DYNAMIC) continue;
    for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + header.p_vaddr);
         entry->d_tag != DT_NULL; ++entry) {
      if (entry->d_tag == DT_TEXTREL) return true;
      if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)) return true;
    }
  }
  return false;
}

// Unmaps from this process the pages of the objects' code and constant data, which are the files'
// own, never written: they stay in the system's cache of files, and those that are run again
// come back from there as they are. Loading the decoder's eighty libraries reads some 12 MiB of
// them as their symbols are bound and they start, pages of encoders and network protocols that
// the game never runs; a clip runs some 5 MiB.
void GiveBackReadOnlyPages(const std::set<Object>& objects) {
  // Within the loader's lock, so that no object is unmapped meanwhile.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* context) {
        const auto& objects = *static_cast<const std::set<Object>*>(context);
        if (!objects.contains(ObjectOf(*info)) || HasTextRelocations(*info)) return 0;
        // The spans are found first, as reading the object's headers again after its first
        // pages have gone would bring them back.
        const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        std::vector<std::pair<uintptr_t, uintptr_t>> spans;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_LOAD || (header.p_flags & PF_W)) continue;
          // The part read from the file, whole pages of it: a last page that is partly the file's
          // has had the rest cleared by the loader.
          const uintptr_t start = info->dlpi_addr + header.p_vaddr;
          const uintptr_t begin = (start + page - 1) / page * page;
          const uintptr_t end = (start + header.p_filesz) / page * page;
          if (begin < end) spans.emplace_back(begin, end);
        }
        for (const auto& [begin, end] : spans)
          madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
        return 0;
      },
      const_cast<std::set<Object>*>(&objects));
}

// Beside share/pondero: lib/pondero in the build folder as where the game is installed.
std::filesystem::path ModulePath() {
  return AssetRoot().parent_path().parent_path() / "lib/pondero/pondero-video.so";
}

Loaded Load() {
  const std::filesystem::path path = ModulePath();
  const std::set<Object> before = LoadedObjects();
  // Never unloaded: its calls are used until the game ends.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return {nullptr, fmt::format("The video decoder cannot be loaded: {}", dlerror())};
  Loaded result;
  std::ranges::set_difference(LoadedObjects(), before,
                              std::inserter(result.objects, result.objects.end()));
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
  static const Loaded loaded = [] {
    Loaded result = Load();
    if (!result.calls) Log::Error("{}", result.error);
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
