/*
 * Turns the names a script uses into objects of the running scenes. LookUp goes from the narrowest
 * meaning to the widest, first the scopes, then every scene, then the fields of every component,
 * and passes its candidates through Best, so that a hidden match is held back while a shown one
 * may still turn up. SimilarNames offers shown names that come close.
 */
#include "tools/play/lookup.h"

#include <set>

#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "tools/play/scopes.h"

namespace pondero::play {
namespace {

constexpr size_t kMostSuggestions = 8;
constexpr size_t kSharedLetters = 3;

void Gather(const Ref<Object>& object, List<Ref<Object>>& objects) {
  objects.push_back(object);
  for (const auto& child : object->ChildObjects()) Gather(child.get(), objects);
}

bool HasComponent(const Object& object, std::string_view className) {
  return std::ranges::any_of(object.Components(), [&](const auto& component) {
    return component->Type().name == className;
  });
}

// The first step of a path is an object's name or a class; the rest lies beneath that, or is one of
// its fields.
Ref<Object> Follow(const Ref<Object>& start, std::string_view rest) {
  // With no steps left, the object itself is the answer.
  if (rest.empty()) return start;
  if (const Ref<Object> beneath = start->Find(rest)) return beneath;
  for (const auto& component : start->Components()) {
    if (const Ref<Object> field = Fields::Of(*component).Find(rest)) return field;
  }
  return {};
}

// Keeps the first shown candidate, or else the first.
class Best {
 public:
  // True once a shown object is held. Callers must stop then, as a further shown candidate would
  // replace it.
  bool Offer(const Ref<Object>& candidate) {
    if (candidate && (!_object || candidate->IsActiveInHierarchy())) _object = candidate;
    return _object && _object->IsActiveInHierarchy();
  }
  Ref<Object> Get() const { return _object; }

 private:
  Ref<Object> _object;
};

}  // namespace

List<Ref<Object>> AllObjects() {
  List<Ref<Object>> objects;
  for (const auto& root : SceneRoots()) Gather(root.get(), objects);
  return objects;
}

Ref<Object> LookUp(const std::string& name) {
  // A field names one object for sure, so that a hidden one is the answer too.
  const List<Ref<Component>> scopes = Scopes();
  for (const Ref<Component>& scope : scopes) {
    if (const Ref<Object> field = Fields::Of(*scope).Find(name)) return field;
  }

  // "door/handle/pin" splits into "door" and "handle/pin"; without a slash the whole name is the
  // first step.
  const size_t slash = name.find('/');
  const std::string first = name.substr(0, slash);
  const std::string rest = slash == std::string::npos ? "" : name.substr(slash + 1);
  Best best;
  // Goes by object names alone; classes count only in the wider search below. A hidden match stays
  // in `best` meanwhile.
  for (const Ref<Component>& scope : scopes) {
    List<Ref<Object>> inScope;
    Gather(scope, inScope);
    for (const Ref<Object>& object : inScope) {
      if (object->Name() == first && best.Offer(Follow(object, rest))) return best.Get();
    }
  }
  const List<Ref<Object>> objects = AllObjects();
  for (const Ref<Object>& object : objects) {
    const bool matches = object->Name() == first || HasComponent(*object, first);
    if (matches && best.Offer(Follow(object, rest))) return best.Get();
  }
  if (best.Get()) return best.Get();

  for (const Ref<Component>& component : FindAllComponents<Component>()) {
    if (best.Offer(Fields::Of(*component).Find(name))) break;
  }
  return best.Get();
}

std::string SimilarNames(const std::string& name) {
  const std::string wanted = ToLower(name);
  std::set<std::string> similar;
  for (const Ref<Object>& object : AllObjects()) {
    const std::string own = ToLower(object->Name());
    // For "Lantern", any name with "lan" in it is alike, and so is any name that "lantern"
    // contains, such as "Tern".
    const bool alike = Contains(own, wanted.substr(0, kSharedLetters)) || Contains(wanted, own);
    // The set drops repeated names, so the limit counts distinct ones, and it lists them in sorted
    // order.
    if (alike && object->IsActiveInHierarchy() && similar.size() < kMostSuggestions)
      similar.insert(object->Name());
  }
  return Join(std::vector(similar.begin(), similar.end()), ", ");
}

}  // namespace pondero::play
