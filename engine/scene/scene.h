#pragma once

#include <filesystem>
#include <span>

#include "engine/async/task.h"
#include "engine/scene/fields.h"

namespace engine {

// A scene is a root object, described by a file. Any number can be loaded at once.

// Loads a file as a hidden scene, named after the file unless it has a `name`. Show it to activate
// it, and destroy it to unload it. Throws ContentError, and then leaves nothing behind.
Ref<Object> LoadSceneHidden(const std::filesystem::path& file);
Ref<Object> LoadScene(const std::filesystem::path& file);
// An empty, shown scene.
Ref<Object> CreateScene(std::string name);
std::span<const std::shared_ptr<Object>> SceneRoots();
Ref<Object> FindScene(std::string_view name);

// Where objects made without a parent go: the scene last chosen here, or else the persistent one.
Ref<Object> ActiveScene();
void SetActiveScene(const Ref<Object>& root);
// A scene that is never unloaded. What is put beneath it outlives the others.
Ref<Object> PersistentScene();

// The first shown object of that name, in any scene.
Ref<Object> FindObject(std::string_view name);

template <class T>
List<Ref<T>> FindAllComponents(Inactive inactive = Inactive::Skip) {
  List<Ref<T>> all;
  for (const auto& root : SceneRoots()) {
    for (Ref<T>& found : root->GetAllInChildren<T>(inactive)) all.push_back(std::move(found));
  }
  return all;
}

template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
  for (const auto& root : SceneRoots()) {
    if (Ref<T> found = root->GetInChildren<T>(inactive)) return found;
  }
  return {};
}

// The description of an object, from which any number can be made. As a field it is written as an
// object is, or as the name of a file: "content/ui/button", or "./row" beside the scene.
class Template {
 public:
  Template() = default;
  explicit Template(const DataNode& description);
  // The ending ".yaml" may be left out.
  static Template Load(const std::filesystem::path& file);
  // Reads and expands these files on a worker, so that the next Load of each takes them as they are
  // and only builds. One that fails there is read again by its Load, which reports the fault. The
  // task ends once all are ready; it may be dropped.
  static Task<> PrepareAhead(std::span<const std::filesystem::path> files);

  explicit operator bool() const { return _description.Exists(); }
  // Without a parent the object joins the active scene. References may reach outside it.
  Ref<Object> Instantiate(const Ref<Object>& parent = {}) const;
  Ref<Object> InstantiateHidden(const Ref<Object>& parent = {}) const;

 private:
  DataNode _description;
  std::string _name;
};

template <>
struct FieldTraits<Template> {
  static void Read(Template& field, const DataNode& node, const FieldContext&);
};

}  // namespace engine
