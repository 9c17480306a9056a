#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

// A value in a YAML file that remembers where it was written. Immutable and cheap to copy.
// Asking for the wrong kind of value throws a ContentError that names the file and line.
class DataNode {
 public:
  struct Entry;

  DataNode() = default;
  static DataNode Scalar(std::string text, const DataNode& where);
  static DataNode Sequence(std::vector<DataNode> items, const DataNode& where);
  static DataNode Mapping(std::vector<Entry> entries, const DataNode& where);

  // False for a key that is not there; a key with nothing after it exists, and is null.
  bool Exists() const;
  explicit operator bool() const { return Exists(); }
  bool IsNull() const;
  bool IsScalar() const;
  bool IsSequence() const;
  bool IsMapping() const;

  // Null reads as an empty sequence or mapping.
  const std::vector<DataNode>& Items() const;
  const std::vector<Entry>& Entries() const;
  DataNode operator[](std::string_view key) const;
  // Fails on any other key.
  void AllowKeys(std::initializer_list<std::string_view> keys) const;

  const std::string& AsString() const;
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  double AsDouble() const;
  // [x, y], or one number for both.
  Vec2 AsVec2() const;
  // [x, y] or [x, y, z], or one number for all.
  Vec3 AsVec3() const;
  // What Color::Parse takes, or [r, g, b] or [r, g, b, a].
  Color AsColor() const;

  const std::string& File() const;
  std::filesystem::path Folder() const;
  int Line() const;
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  friend class YamlReader;
  struct Value;
  explicit DataNode(Value value);
  const Value& Get() const;
  [[noreturn]] void FailExpecting(std::string_view kind) const;

  std::shared_ptr<const Value> _value;
};

struct DataNode::Entry {
  std::string key;
  DataNode value;
};

// A relative path is taken from the asset folder.
DataNode LoadYaml(const std::filesystem::path& file);
DataNode ParseYaml(std::string_view text, std::string fileName);

}  // namespace engine
