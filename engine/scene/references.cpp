// How the names in a scene file find their objects.
#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using Matcher = FieldContext::Matcher;

// The object itself is asked before its components, so a search for an Object ends there;
// otherwise the first matching component in their order is taken.
Owner* TargetOn(Object& object, Matcher matches) {
  if (matches(object)) return &object;
  for (const auto& component : object.Components()) {
    if (matches(*component)) return component.get();
  }
  return nullptr;
}

// One search for a path. It remembers an object that had the name but not the component.
struct Search {
  Matcher matches;
  bool ignoreCase = false;
  const Object* nearMiss = nullptr;

  bool IsNamed(const Object& object, std::string_view name) const {
    return ignoreCase ? EqualsIgnoreCase(object.Name(), name) : object.Name() == name;
  }

  Owner* At(Object& object, std::string_view rest) {
    // Only the last name of a path needs a match; the objects along the way need just their names.
    // The first near miss is kept, for the error message.
    if (!rest.empty()) return Beneath(object, rest);
    Owner* target = TargetOn(object, matches);
    if (!target && !nearMiss) nearMiss = &object;
    return target;
  }

  // Breadth first, so the nearest wins. `searched` is a child that has been looked through.
  Owner* Beneath(Object& top, std::string_view path, const Object* searched = nullptr) {
    const auto [name, rest] = SplitFirst(path);
    if (name == ".") return At(top, rest);
    if (name == "..") return top.Parent() ? At(*top.Parent(), rest) : nullptr;
    // Each name may lie at any depth below the one before, so "door/handle" also finds a handle
    // deep inside the door. A door without a handle does not end the search; the next door is
    // tried.
    std::vector<const Object*> queue{&top};
    for (size_t next = 0; next < queue.size(); ++next) {
      for (const auto& child : queue[next]->ChildObjects()) {
        // Leaving it out of the queue saves walking its subtree again, though its own name is
        // still compared below.
        if (child.get() != searched) queue.push_back(child.get());
        if (!IsNamed(*child, name)) continue;
        if (Owner* target = At(*child, rest)) return target;
      }
    }
    return nullptr;
  }

  Owner* AtOrBeneath(Object& top, std::string_view path, const Object* searched = nullptr) {
    // Descendants go first, so a child that shares its ancestor's name wins over the ancestor.
    if (Owner* target = Beneath(top, path, searched)) return target;
    const auto [name, rest] = SplitFirst(path);
    return IsNamed(top, name) ? At(top, rest) : nullptr;
  }

  std::string Explain(std::string_view name, const std::type_info& type) const {
    if (nearMiss) return fmt::format("'{}' has no {}", nearMiss->Name(), TypeName(type));
    return fmt::format("no object is named '{}'", name);
  }

  static std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    // "a/b/c" gives "a" and "b/c"; without a slash the rest is empty, which At takes as the end of
    // the path.
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
  }
};

// Keeps the capitals only: "TouchEvents" becomes "TE".
std::string Initials(std::string name) {
  std::erase_if(name, [](char c) { return c < 'A' || c > 'Z'; });
  return name;
}

}  // namespace

Owner& FieldContext::Resolve(const DataNode& path, Matcher matches,
                             const std::type_info& type) const {
  Search search{matches};
  const std::string& text = path.AsString();
  const Object* searched = nullptr;
  // Widens the search one ancestor at a time, passing on the subtree just searched. It ends at the
  // root, so objects under other roots are not found.
  for (Ref<Object> scope = object; scope; scope = scope->Parent()) {
    if (Owner* target = search.AtOrBeneath(*scope, text, searched)) return *target;
    // A namesake further out is somebody else's: better to say that this one lacks its component.
    if (text.starts_with('.') || search.nearMiss) break;
    searched = scope.Peek();
  }
  path.Fail(fmt::format("{}: {}", name, search.Explain(text, type)));
}

Owner* FieldContext::ResolveByName(Matcher matches, const std::type_info& type,
                                   bool required) const {
  Search search{matches, true};
  if (Owner* target = search.AtOrBeneath(*object, name)) return target;
  const std::string typeName = TypeName(type);
  for (const std::string& suffix : {typeName, Initials(typeName)}) {
    // The full name has been tried already; a name that is nothing but the suffix would leave an
    // empty stem. For `bombDragger` and the type Dragger the stem is "bomb".
    if (!name.ends_with(suffix) || name == suffix) continue;
    const std::string_view stem = name.substr(0, name.size() - suffix.size());
    if (Owner* target = search.AtOrBeneath(*object, stem)) return target;
  }
  if (required) {
    // The field has no node of its own, so the error points at the entry of its component or
    // record.
    source.Fail(fmt::format("{} is not set, and {} here", name, search.Explain(name, type)));
  }
  return nullptr;
}

std::vector<Owner*> FieldContext::ResolveChildrenByName(Matcher matches,
                                                        const std::type_info& type) const {
  std::vector<Owner*> targets;
  // This matcher accepts objects only, so the result is the object itself and the cast below
  // holds.
  Owner* group = Search{detail::IsA<Object>, true}.AtOrBeneath(*object, name);
  // Without a group the list just stays empty, but once there is one, a child without the wanted
  // component is an error.
  if (!group) return targets;
  for (const auto& child : static_cast<Object*>(group)->ChildObjects()) {
    Owner* target = TargetOn(*child, matches);
    if (!target)
      source.Fail(fmt::format("{}: '{}' has no {}", name, child->Name(), TypeName(type)));
    targets.push_back(target);
  }
  return targets;
}

}  // namespace engine
