#include "engine/scene/component_type.h"

#include <map>

#include "engine/base/log.h"

namespace engine {
namespace {

auto& Registry() {
  static std::map<std::string, const ComponentType*, std::less<>> registry;
  return registry;
}

}  // namespace

size_t ComponentType::NextIndex() {
  static size_t count = 0;
  return count++;
}

bool ComponentType::Register(std::string_view name, const ComponentType& type) {
  const bool isNew = Registry().emplace(name, &type).second;
  if (!isNew) Log::Error("Two components are registered as {}.", name);
  return isNew;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second;
}

}  // namespace engine
