#include "engine/base/loaded_objects.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "engine/base/shutdown.h"

namespace engine {
namespace {

LoadedObject ObjectOf(const dl_phdr_info& info) {
  return {info.dlpi_name ? info.dlpi_name : "", static_cast<uintptr_t>(info.dlpi_addr)};
}

std::string_view FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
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

}  // namespace

std::set<LoadedObject> LoadedObjects(std::string_view fileNamePrefix) {
  struct Query {
    std::string_view prefix;
    std::set<LoadedObject> objects;
  } query{fileNamePrefix, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* context) {
        auto& query = *static_cast<Query*>(context);
        LoadedObject object = ObjectOf(*info);
        if (FileName(object.first).starts_with(query.prefix)) query.objects.insert(object);
        return 0;
      },
      &query);
  return query.objects;
}

void GiveBackReadOnlyPages(const std::set<LoadedObject>& objects) {
  if (IsShuttingDown()) return;
  // Within the loader's lock, so that no object is unmapped meanwhile.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* context) {
        const auto& objects = *static_cast<const std::set<LoadedObject>*>(context);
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
      const_cast<std::set<LoadedObject>*>(&objects));
}

}  // namespace engine
