#include "engine/scene/component_type.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

using TypeOf = const ComponentType& (*)();

// Names come in at start, before main, and are filed as the first one is looked up.
struct Registry {
  std::mutex mutex;
  std::vector<std::pair<std::string_view, TypeOf>> unfiled;
  std::map<std::string, TypeOf, std::less<>> byName;

  void File() {
    for (const auto& [name, type] : unfiled) {
      if (!byName.emplace(name, type).second) {
        Log::Error("Two components are registered as {}.", name);
      }
    }
    unfiled.clear();
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

size_t ComponentType::NextIndex() {
  // Records are made as their classes are first used, which may be on any thread.
  static std::atomic<size_t> count = 0;
  return count++;
}

bool ComponentType::Register(std::string_view name, TypeOf type) {
  Registry& registry = TheRegistry();
  const std::scoped_lock lock(registry.mutex);
  registry.unfiled.emplace_back(name, type);
  return true;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  Registry& registry = TheRegistry();
  TypeOf type = nullptr;
  {
    const std::scoped_lock lock(registry.mutex);
    if (!registry.unfiled.empty()) registry.File();
    const auto found = registry.byName.find(name);
    if (found == registry.byName.end()) return nullptr;
    type = found->second;
  }
  return &type();
}

}  // namespace engine
