#pragma once

#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/scene/component_type.h"
#include "engine/scene/forward.h"

namespace engine {
namespace detail {

// What dynamic_cast<T*> gives for a component of the class with that index. The cast is made once
// for each class of component, and after that is a look-up, as the searches below and the engine's
// per-frame walks of the tree make it for every component they pass. For the main thread only.
template <class T>
T* CastComponent(Owner& component, size_t typeIndex) {
  using Plain = std::remove_const_t<T>;
  static constexpr ptrdiff_t kUnknown = PTRDIFF_MIN, kNone = PTRDIFF_MAX;
  static std::vector<ptrdiff_t> offsets;  // from the component's Owner to its T
  if (typeIndex >= offsets.size()) offsets.resize(typeIndex + 1, kUnknown);
  ptrdiff_t& offset = offsets[typeIndex];
  char* const base = reinterpret_cast<char*>(&component);
  if (offset == kUnknown) {
    Plain* const cast = dynamic_cast<Plain*>(&component);
    offset = cast ? reinterpret_cast<char*>(cast) - base : kNone;
  }
  return offset == kNone ? nullptr : reinterpret_cast<Plain*>(base + offset);
}

}  // namespace detail

enum class Inactive { Skip, Include };
enum class Keep { WorldPose, LocalPose };

// What an object and each of its components have in common: a place in the tree. On a component
// every call here is about its object, so `toucher->Hide()` hides the thing that is touched.
class SceneItem : public Owner {
 public:
  // Objects and components come from slabs by size, so that the things of a scene that were made
  // one after another lie one after another in memory, rather than among their lists and counts.
  // This is what lets a pass over many of them, such as a physics step, keep up with the memory.
  static void* operator new(size_t size);
  static void* operator new(size_t size, std::align_val_t alignment);
  static void operator delete(void* item, size_t size);
  static void operator delete(void* item, size_t size, std::align_val_t alignment);

  Ref<Object> GetObject() const;

  const std::string& Name() const;
  void SetName(std::string name);
  // "Level/Stage1/apple"
  std::string Path() const;
  const std::string& Tag() const;
  void SetTag(std::string tag);
  bool HasTag(std::string_view tag) const { return Tag() == tag; }
  // From 0 to 31; physics decides by it what meets what.
  int Layer() const;
  void SetLayer(int layer);

  // The object's own switch, and whether it and all above it are on.
  bool IsActiveSelf() const;
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  // In the world. Angles are degrees, counter-clockwise, and read back in [0, 360).
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  void SetX(float x) { SetPosition(Position().WithX(x)); }
  void SetY(float y) { SetPosition(Position().WithY(y)); }
  void SetZ(float z) { SetPosition(Position().WithZ(z)); }
  void Translate(Vec3 offset) { SetPosition(Position() + offset); }
  Vec3 Angles() const;
  void SetAngles(Vec3 angles);
  float Angle() const { return Angles().z; }
  void SetAngle(float angle) { SetAngles(Angles().WithZ(angle)); }
  Vec3 WorldScale() const;

  // Relative to the parent.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 LocalAngles() const;
  void SetLocalAngles(Vec3 angles);
  float LocalAngle() const { return LocalAngles().z; }
  void SetLocalAngle(float angle) { SetLocalAngles(LocalAngles().WithZ(angle)); }
  Vec3 Scale() const;
  void SetScale(Vec3 scale);
  void SetScale(float scale) { SetScale(Vec3::All(scale)); }

  const Affine& LocalToWorld() const;
  Vec3 ToWorld(Vec3 localPoint) const { return LocalToWorld().Point(localPoint); }
  Vec3 ToLocal(Vec3 worldPoint) const { return LocalToWorld().Inverse().Point(worldPoint); }

  // Empty for the root of a scene.
  Ref<Object> Parent() const;
  Ref<Object> Root() const;
  // Becomes the parent's last child. Without a parent it goes directly under its scene's root.
  void SetParent(const Ref<Object>& parent, Keep keep = Keep::WorldPose);
  // Also true of the object itself.
  bool IsInside(const Ref<Object>& ancestor) const;
  int ChildCount() const;
  Ref<Object> Child(int index) const;
  List<Ref<Object>> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // The nearest descendant of that name, hidden or not; "a/b" looks for b beneath a. May be empty.
  Ref<Object> Find(std::string_view path) const;

  // The first component that is a T, or nothing. T may be an interface.
  template <class T>
  Ref<T> Get() const {
    return First<T>(Search::Own);
  }
  template <class T>
  List<Ref<T>> GetAll() const {
    return All<T>(Search::Own);
  }
  // These begin with the object itself, and go depth first.
  template <class T>
  Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
    return First<T>(Downwards(inactive));
  }
  template <class T>
  List<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    return All<T>(Downwards(inactive));
  }
  template <class T>
  Ref<T> GetInParent() const {
    return First<T>(Search::Ancestors);
  }

  // On a shown object the new component is created and enabled before this returns.
  template <class T>
  Ref<T> Add() {
    return AddComponent(ComponentType::Of<T>()).template As<T>();
  }
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> existing = Get<T>();
    return existing ? existing : Add<T>();
  }
  Ref<Component> AddComponent(const ComponentType& type);

 protected:
  // Throws once this has been destroyed. Nearly every call here begins with it.
  Object& Self() const {
    if (!_object || !IsAlive()) [[unlikely]]
      ThrowGone();
    return *_object;
  }

 private:
  [[noreturn]] void ThrowGone() const;
  friend class Object;
  friend class World;
  enum class Search { Own, ShownDescendants, AllDescendants, Ancestors };
  using Visitor = bool (*)(Owner& component, size_t typeIndex, void* result);

  static Search Downwards(Inactive inactive) {
    return inactive == Inactive::Skip ? Search::ShownDescendants : Search::AllDescendants;
  }
  // Stops, and returns true, as soon as the visitor does.
  bool VisitComponents(Search search, Visitor visit, void* result) const;

  template <class T>
  Ref<T> First(Search search) const {
    Ref<T> found;
    VisitComponents(
        search,
        [](Owner& component, size_t typeIndex, void* result) {
          T* match = detail::CastComponent<T>(component, typeIndex);
          if (match) *static_cast<Ref<T>*>(result) = {match, component.GetLife()};
          return match != nullptr;
        },
        &found);
    return found;
  }
  template <class T>
  List<Ref<T>> All(Search search) const {
    List<Ref<T>> found;
    VisitComponents(
        search,
        [](Owner& component, size_t typeIndex, void* result) {
          T* match = detail::CastComponent<T>(component, typeIndex);
          if (match) static_cast<List<Ref<T>>*>(result)->emplace_back(match, component.GetLife());
          return false;
        },
        &found);
    return found;
  }

  Object* _object = nullptr;  // good for as long as this is alive
};

}  // namespace engine
