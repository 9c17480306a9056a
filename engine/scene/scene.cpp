/*
 * Loads scenes, finds scene roots and shown objects by name, and makes objects from templates.
 * Scenes and templates both go through BuildObjects and are switched off before anyone gets them,
 * so showing them is a separate last step. A template file is expanded at its load, unless
 * PrepareAhead had a worker do it earlier; the worker touches only its own copies, and its results
 * enter the shared map through PostToMain.
 */
#include "engine/scene/scene.h"

#include <map>
#include <optional>

#include "engine/async/task_source.h"
#include "engine/async/worker.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/scene/expansion.h"
#include "engine/scene/loader.h"
#include "engine/scene/scene_events.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Ref<Object> FindShown(Object& object, std::string_view name) {
  // A hidden object hides its whole subtree from the search. The walk goes depth first, so an
  // early branch wins over a nearer object in a later one.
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

// Template files read and expanded ahead on a worker, each taken by the next load of it. An empty
// entry is still under way; a load that finds one removes it, so that the late answer is dropped.
struct Prepared {
  std::map<std::filesystem::path, std::optional<DataNode>> files;
  // One source for each call of PrepareAhead that had work to do, completed when its batch is in.
  std::map<int, TaskSource<>> batches;
  int nextBatch = 0;
};
struct PreparedTemplates {
  // Shared with the workers' answers, which find it gone once this run's globals are.
  std::shared_ptr<Prepared> state = std::make_shared<Prepared>();
};

std::filesystem::path WithExtension(const std::filesystem::path& file) {
  std::filesystem::path whole = file;
  // Appends instead of replacing, so "door.v2" becomes "door.v2.yaml".
  if (whole.extension() != ".yaml") whole += ".yaml";
  return whole;
}

// As LoadYaml finds the file.
std::filesystem::path PreparedKey(const std::filesystem::path& file) {
  // Storing and taking must both use this key; normalising makes "a/../b.yaml" and "b.yaml" the
  // same entry.
  return AssetPath(file).lexically_normal();
}

std::optional<DataNode> TakePrepared(const std::filesystem::path& file) {
  auto& files = Global<PreparedTemplates>().state->files;
  if (files.empty()) return {};
  const auto entry = files.find(PreparedKey(file));
  if (entry == files.end()) return {};
  // An entry still under way comes out empty, just like a missing one, and the caller then loads
  // the file itself.
  std::optional<DataNode> taken = std::move(entry->second);
  files.erase(entry);
  return taken;
}

}  // namespace

IsolatedEvent<>& SceneLoaded() { return Global<SceneEvents>().loaded; }

Ref<Object> LoadSceneHidden(const std::filesystem::path& file) {
  Object& root = BuildObjects(ExpandFile(file), file.stem().string(), nullptr);
  World::SetSwitch(root, false);
  // Listeners run while the scene is built but still hidden, before LoadScene shows it.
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
  // CreateScene makes a root directly. Object::Create would ask for the active scene, which falls
  // back to this function, and so never end.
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
  const std::filesystem::path whole = WithExtension(file);
  Template loaded;
  if (std::optional<DataNode> prepared = TakePrepared(whole)) {
    loaded._description = std::move(*prepared);
  } else {
    loaded = Template(LoadYaml(whole));
  }
  // Replaces the general name that the constructor gave, so instances are called after their file.
  loaded._name = whole.stem().string();
  return loaded;
}

Task<> Template::PrepareAhead(std::span<const std::filesystem::path> files) {
  const std::shared_ptr<Prepared>& prepared = Global<PreparedTemplates>().state;
  std::vector<std::filesystem::path> wanted;
  for (const std::filesystem::path& file : files) {
    std::filesystem::path key = PreparedKey(WithExtension(file));
    // Skips files that are ready, under way or listed twice. The returned task covers only what
    // this call adds, not files that an earlier batch is still expanding.
    if (prepared->files.try_emplace(key).second) wanted.push_back(std::move(key));
  }
  if (wanted.empty()) {
    const TaskSource<> none;
    none.TrySetResult();
    return none.GetTask();
  }
  const int batch = prepared->nextBatch++;
  // Fetched before the worker starts, because the answer takes the batch's source out of the map.
  Task<> done = prepared->batches[batch].GetTask();
  // The weak pointer keeps a late answer from prolonging the life of the state.
  RunOnWorkerDetached([wanted = std::move(wanted), batch, into = std::weak_ptr(prepared)] {
    std::vector<std::optional<DataNode>> expanded(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
      try {
        expanded[i] = ExpandFileOnAnyThread(wanted[i]);
      } catch (const std::exception&) {
        // Left for the load to find and report.
        expanded[i].reset();
      }
    }
    PostToMain([wanted, expanded = std::move(expanded), batch, into] {
      const std::shared_ptr<Prepared> state = into.lock();
      if (!state) return;
      for (size_t i = 0; i < wanted.size(); ++i) {
        const auto entry = state->files.find(wanted[i]);
        // A load may have removed the entry, or another batch filled it. If a load removes an
        // unfinished entry and a second call adds it again, the first answer fills it and the
        // second leaves it alone.
        if (entry == state->files.end() || entry->second) continue;
        if (expanded[i]) {
          entry->second = expanded[i];
        } else {
          // An empty entry left behind would look as if it were still under way and keep the file
          // from being prepared again.
          state->files.erase(entry);
        }
      }
      // The source leaves the map before it completes, so code that continues from the task may
      // change the map freely.
      state->batches.extract(batch).mapped().TrySetResult();
    });
  });
  return done;
}

Ref<Object> Template::Instantiate(const Ref<Object>& parent) const {
  Ref<Object> object = InstantiateHidden(parent);
  const DataNode active = _description["active"];
  // InstantiateHidden has overridden the switch that the description set, so it is read again
  // here; a description without it counts as active.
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
  // Null gives an empty template, a scalar names a file, and anything else is the description
  // itself, written in place.
  if (node.IsNull()) {
    field = {};
  } else {
    field = node.IsScalar() ? Template::Load(TemplateFile(node)) : Template(node);
  }
}

}  // namespace engine
