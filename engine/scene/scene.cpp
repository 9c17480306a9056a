#include "engine/scene/scene.h"

#include "engine/base/global.h"
#include "engine/scene/expansion.h"
#include "engine/scene/loader.h"
#include "engine/scene/scene_events.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Ref<Object> FindShown(Object& object, std::string_view name) {
  if (!object.IsActiveInHierarchy()) return {};
  if (object.Name() == name) return &object;
  for (const auto& child : object.ChildObjects()) {
    if (Ref<Object> found = FindShown(*child, name)) return found;
  }
  return {};
}

struct SceneEvents {
  IsolatedEvent<> loaded;
};

}  // namespace

IsolatedEvent<>& SceneLoaded() { return Global<SceneEvents>().loaded; }

Ref<Object> LoadSceneHidden(const std::filesystem::path& file) {
  Object& root = BuildObjects(ExpandFile(file), file.stem().string(), nullptr);
  World::SetSwitch(root, false);
  SceneLoaded()();
  return &root;
}

Ref<Object> LoadScene(const std::filesystem::path& file) {
  Ref<Object> root = LoadSceneHidden(file);
  root->Show();
  return root;
}

Ref<Object> CreateScene(std::string name) {
  Object& root = World::Get().NewObject(std::move(name), nullptr);
  World::Get().Refresh(root);
  return &root;
}

std::span<const std::shared_ptr<Object>> SceneRoots() { return World::Get().roots; }

Ref<Object> FindScene(std::string_view name) {
  for (const auto& root : SceneRoots()) {
    if (root->Name() == name) return root.get();
  }
  return {};
}

Ref<Object> ActiveScene() {
  return World::Get().activeScene ? World::Get().activeScene : PersistentScene();
}

void SetActiveScene(const Ref<Object>& root) { World::Get().activeScene = root; }

Ref<Object> PersistentScene() {
  Ref<Object>& scene = World::Get().persistentScene;
  if (!scene) scene = CreateScene("Persistent");
  return scene;
}

Ref<Object> FindObject(std::string_view name) {
  for (const auto& root : SceneRoots()) {
    if (Ref<Object> found = FindShown(*root, name)) return found;
  }
  return {};
}

Template::Template(const DataNode& description)
    : _description(ExpandObject(description)), _name("Object") {}

Template Template::Load(const std::filesystem::path& file) {
  std::filesystem::path whole = file;
  if (whole.extension() != ".yaml") whole += ".yaml";
  Template loaded(LoadYaml(whole));
  loaded._name = whole.stem().string();
  return loaded;
}

Ref<Object> Template::Instantiate(const Ref<Object>& parent) const {
  Ref<Object> object = InstantiateHidden(parent);
  const DataNode active = _description["active"];
  object->SetActive(!active || active.AsBool());
  return object;
}

Ref<Object> Template::InstantiateHidden(const Ref<Object>& parent) const {
  if (!*this) throw InvalidOperationError("An empty template cannot be instantiated.");
  Object& object = BuildObjects(_description, _name, &*(parent ? parent : ActiveScene()));
  World::SetSwitch(object, false);
  return &object;
}

void FieldTraits<Template>::Read(Template& field, const DataNode& node, const FieldContext&) {
  if (node.IsNull()) {
    field = {};
  } else {
    field = node.IsScalar() ? Template::Load(TemplateFile(node)) : Template(node);
  }
}

}  // namespace engine
