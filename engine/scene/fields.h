#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/data_node.h"
#include "engine/base/enum_names.h"
#include "engine/scene/object.h"

// Names the fields that a scene file may set: the base class first, then the members. The one list
// serves loading, cloning and the play language. In a file a leading underscore may be left out,
// and a value that is not a mapping goes to the first field.
#define FIELDS(Base, ...)                                  \
  void DescribeFields(::engine::Fields& fields) override { \
    fields.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);   \
    Base::DescribeFields(fields);                          \
  }

// The same for a plain struct, which can then be a field, or an item of one.
#define RECORD_FIELDS(...) \
  void DescribeFields(::engine::Fields& fields) { fields.Add(#__VA_ARGS__, __VA_ARGS__); }

namespace engine {

// A reference field that may stay empty when nothing bears its name.
template <class T>
struct OptionalRef : Ref<T> {
  using Ref<T>::Ref;
  OptionalRef(const Ref<T>& ref) : Ref<T>(ref) {}
};

// Where a field is being read.
struct FieldContext {
  Ref<Object> object;     // the one whose component has the field
  std::string_view name;  // without a leading underscore
  DataNode source;        // the component's, or record's, entry in the file

  // The target that a file names: an object, or the first component of it that `matches` accepts.
  // It is looked for beneath `object`, then beneath its parent, and so on; "." is the object itself
  // and ".." its parent. Fails with file and line.
  using Matcher = bool (*)(Owner&);
  Owner& Resolve(const DataNode& path, Matcher matches, const std::type_info& type) const;
  // The target, at or beneath `object`, that bears the field's name. The name of the type, or its
  // initials, may be left off: `bombDragger` and `bombTE` both find "bomb".
  Owner* ResolveByName(Matcher matches, const std::type_info& type, bool required) const;
  // The children of the object that bears the field's name.
  std::vector<Owner*> ResolveChildrenByName(Matcher matches, const std::type_info& type) const;
};

// From the things in a subtree to their copies.
using CloneMap = std::unordered_map<const void*, Owner*>;

// Makes a type usable as a field. It needs
//   static void Read(T&, const DataNode&, const FieldContext&);
// and may have
//   static void Default(T&, const FieldContext&);           for a field that the file leaves out
//   static void Remap(T&, const CloneMap&);                 after a copy, if it holds references
//   static Ref<Object> Find(T&, std::string_view path);     for the play language
template <class T>
struct FieldTraits;

struct FieldType {
  void (*read)(void*, const DataNode&, const FieldContext&);
  void (*readDefault)(void*, const FieldContext&);
  void (*copy)(void*, const void*);
  void (*remap)(void*, const CloneMap&);
  Ref<Object> (*find)(void*, std::string_view);
};

namespace detail {

template <class T>
struct ErasedField {
  using Traits = FieldTraits<T>;
  static void Read(void* field, const DataNode& node, const FieldContext& context) {
    Traits::Read(*static_cast<T*>(field), node, context);
  }
  static void Default(void* field, const FieldContext& context) {
    if constexpr (requires { &Traits::Default; }) Traits::Default(*static_cast<T*>(field), context);
  }
  static void Copy(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
  }
  static void Remap(void* field, const CloneMap& copies) {
    if constexpr (requires { &Traits::Remap; }) Traits::Remap(*static_cast<T*>(field), copies);
  }
  static Ref<Object> Find(void* field, std::string_view path) {
    if constexpr (requires { &Traits::Find; }) return Traits::Find(*static_cast<T*>(field), path);
    return {};
  }
  static constexpr FieldType kType{Read, Default, Copy, Remap, Find};
};

template <class T>
bool IsA(Owner& candidate) {
  return dynamic_cast<T*>(&candidate) != nullptr;
}
template <class T>
Ref<T> RefTo(Owner* target) {
  return target ? Ref<T>(dynamic_cast<T*>(target), target->GetLife()) : Ref<T>();
}
Owner* CopyOf(const Life& original, const CloneMap& copies);
// "[2].rest" gives 2 and leaves "rest"; anything else gives -1.
int TakeIndex(std::string_view& path);
int64_t ReadEnum(const DataNode& node, const EnumTable& table);

}  // namespace detail

// The scene-set fields of one component or record.
class Fields {
 public:
  // As a key, stands for whichever field is the first.
  static constexpr std::string_view kFirstField = "=";

  template <class Described>
  static Fields Of(Described& described) {
    Fields fields;
    described.DescribeFields(fields);
    return fields;
  }

  template <class... T>
  void Add(const char* names, T&... members) {
    AddAll(names, {Field{{}, &members, &detail::ErasedField<T>::kType}...});
  }

  // `reserved` is a key that the caller reads itself.
  void Read(const DataNode& node, const Ref<Object>& object, std::string_view reserved = {}) const;
  void CopyFrom(const Fields& original) const;
  void Remap(const CloneMap& copies) const;
  // The object behind "correctToucher", "apples[2]" or "pairs[0].left". May be empty.
  Ref<Object> Find(std::string_view path) const;

 private:
  struct Field {
    std::string_view name;
    void* value;
    const FieldType* type;
  };
  void AddAll(const char* names, std::initializer_list<Field> fields);
  const Field* Named(std::string_view name) const;

  std::vector<Field> _fields;
};

namespace detail {
template <auto Get>
struct PlainFieldTraits {
  template <class T>
  static void Read(T& field, const DataNode& node, const FieldContext&) {
    field = (node.*Get)();
  }
};
}  // namespace detail

template <>
struct FieldTraits<bool> : detail::PlainFieldTraits<&DataNode::AsBool> {};
template <>
struct FieldTraits<int> : detail::PlainFieldTraits<&DataNode::AsInt> {};
template <>
struct FieldTraits<float> : detail::PlainFieldTraits<&DataNode::AsFloat> {};
template <>
struct FieldTraits<double> : detail::PlainFieldTraits<&DataNode::AsDouble> {};
template <>
struct FieldTraits<std::string> : detail::PlainFieldTraits<&DataNode::AsString> {};
template <>
struct FieldTraits<Vec2> : detail::PlainFieldTraits<&DataNode::AsVec2> {};
template <>
struct FieldTraits<Vec3> : detail::PlainFieldTraits<&DataNode::AsVec3> {};
template <>
struct FieldTraits<Color> : detail::PlainFieldTraits<&DataNode::AsColor> {};

// For a component that reads part of its entry in its own way.
template <>
struct FieldTraits<DataNode> {
  static void Read(DataNode& field, const DataNode& node, const FieldContext&) { field = node; }
};

template <NamedEnum Enum>
struct FieldTraits<Enum> {
  static void Read(Enum& field, const DataNode& node, const FieldContext&) {
    field = static_cast<Enum>(detail::ReadEnum(node, EnumTableOf(field)));
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(Ref<T>& field, const DataNode& node, const FieldContext& context) {
    field = detail::RefTo<T>(node.IsNull() ? nullptr
                                           : &context.Resolve(node, detail::IsA<T>, typeid(T)));
  }
  static void Default(Ref<T>& field, const FieldContext& context) {
    field = detail::RefTo<T>(context.ResolveByName(detail::IsA<T>, typeid(T), true));
  }
  static void Remap(Ref<T>& field, const CloneMap& copies) {
    if (Owner* copy = detail::CopyOf(field.GetLife(), copies)) field = detail::RefTo<T>(copy);
  }
  static Ref<Object> Find(Ref<T>& field, std::string_view path) {
    const auto* item = dynamic_cast<const SceneItem*>(field.Peek());
    return item && path.empty() ? item->GetObject() : Ref<Object>();
  }
};

template <class T>
struct FieldTraits<OptionalRef<T>> : FieldTraits<Ref<T>> {
  static void Default(Ref<T>& field, const FieldContext& context) {
    field = detail::RefTo<T>(context.ResolveByName(detail::IsA<T>, typeid(T), false));
  }
};

template <class T>
struct FieldTraits<std::optional<T>> {
  static void Read(std::optional<T>& field, const DataNode& node, const FieldContext& context) {
    field.reset();
    if (!node.IsNull()) FieldTraits<T>::Read(field.emplace(), node, context);
  }
  static void Remap(std::optional<T>& field, const CloneMap& copies) {
    if (field) detail::ErasedField<T>::Remap(&*field, copies);
  }
};

template <class T>
struct FieldTraits<List<T>> {
  static void Read(List<T>& field, const DataNode& node, const FieldContext& context) {
    field.clear();
    for (const DataNode& itemNode : node.Items()) {
      T item{};
      FieldTraits<T>::Read(item, itemNode, context);
      field.push_back(std::move(item));
    }
  }
  static void Default(List<T>& field, const FieldContext& context) { BindChildren(field, context); }
  static void Remap(List<T>& field, const CloneMap& copies) {
    if constexpr (requires { &FieldTraits<T>::Remap; }) {
      for (T& item : field) FieldTraits<T>::Remap(item, copies);
    }
  }
  static Ref<Object> Find(List<T>& field, std::string_view path) {
    if constexpr (requires { &FieldTraits<T>::Find; }) {
      const int index = detail::TakeIndex(path);
      if (field.HasIndex(index)) return FieldTraits<T>::Find(field[index], path);
    }
    return {};
  }

 private:
  template <class Target>
  static void BindChildren(List<Ref<Target>>& field, const FieldContext& context) {
    for (Owner* child : context.ResolveChildrenByName(detail::IsA<Target>, typeid(Target))) {
      field.push_back(detail::RefTo<Target>(child));
    }
  }
  static void BindChildren(const auto&, const FieldContext&) {}
};

template <class Record>
  requires requires(Record& record, Fields& fields) { record.DescribeFields(fields); }
struct FieldTraits<Record> {
  static void Read(Record& field, const DataNode& node, const FieldContext& context) {
    Fields::Of(field).Read(node, context.object);
  }
  static void Remap(Record& field, const CloneMap& copies) { Fields::Of(field).Remap(copies); }
  static Ref<Object> Find(Record& field, std::string_view path) {
    return Fields::Of(field).Find(path);
  }
};

}  // namespace engine
