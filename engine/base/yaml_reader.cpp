/*
 * Reads one YAML document into a tree of DataNodes that know their file and line. The parser calls
 * the handler for each event: scalars go straight to Add, while a sequence or mapping waits on a
 * stack of open collections until its end event, when Ascend adds it to the one around it. Errors
 * from the parser and from the reader both surface as ContentError with the file and the line. A
 * reader serves a single document, as its stack and anchors are not cleared.
 */
#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <map>
#include <optional>
#include <sstream>

#include "engine/base/data_node_value.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"

namespace engine {

// Builds nodes straight from the parser's events. An alias shares the node it names, and can only
// name one that is complete, so a document never holds a cycle.
class YamlReader final : public YAML::EventHandler {
 public:
  // _root is built from _file, so _file must stay declared before it. Input without any content
  // leaves this null root as the result.
  explicit YamlReader(std::string file)
      : _file(std::make_shared<const std::string>(std::move(file))),
        _root(Value{Kind::Null, _file, 1}) {}

  DataNode Read(std::istream& input) {
    try {
      YAML::Parser(input).HandleNextDocument(*this);
    } catch (const YAML::Exception& error) {
      // The parser counts lines from 0, people from 1.
      throw ContentError(*_file, error.mark.line + 1, error.msg);
    }
    return _root;
  }

 private:
  using Value = DataNode::Value;
  using Kind = Value::Kind;

  struct Open {
    Value value;
    YAML::anchor_t anchor;
    // The key that waits for its value; empty in a sequence, and in a mapping whose next node is a
    // key.
    std::optional<DataNode> key;
  };

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // The parser reports an empty value where the next token stands; its key is the better place.
    Value value = Start(Kind::Null, mark);
    if (!_open.empty()) {
      if (const std::optional<DataNode>& key = _open.back().key) value.line = key->Line();
    }
    Add(DataNode(std::move(value)), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto found = _anchors.find(anchor);
    // An anchor is recorded only once its node is complete, so in `&a [*a]` the alias finds
    // nothing and is refused.
    if (found == _anchors.end()) throw ContentError(*_file, mark.line + 1, "an alias holds itself");
    Add(found->second, YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                const std::string& text) override {
    Value value = Start(Kind::Scalar, mark);
    value.text = text;
    Add(DataNode(std::move(value)), anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Descend(Start(Kind::Sequence, mark), anchor);
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Descend(Start(Kind::Mapping, mark), anchor);
  }
  void OnSequenceEnd() override { Ascend(); }
  void OnMapEnd() override { Ascend(); }

  Value Start(Kind kind, const YAML::Mark& mark) const { return {kind, _file, mark.line + 1}; }

  void Descend(Value value, YAML::anchor_t anchor) {
    constexpr size_t kDeepest = 64;
    // 64 collections may be open at once; the 65th is refused.
    if (_open.size() == kDeepest) throw ContentError(*_file, value.line, "nested too deeply");
    _open.push_back({std::move(value), anchor});
  }

  void Ascend() {
    // Taken off the stack before it is added, so that Add sees the enclosing collection as the
    // parent.
    Open closed = std::move(_open.back());
    _open.pop_back();
    // Done before the mapping is added or its anchor recorded, so an alias to it brings the
    // inherited entries along.
    MergeInherited(closed.value.entries);
    Add(DataNode(std::move(closed.value)), closed.anchor);
  }

  // `<<: *other` stands for those entries of `other` that the mapping does not give itself.
  static void MergeInherited(std::vector<DataNode::Entry>& entries) {
    const auto find = [&](std::string_view key) {
      return std::ranges::find(entries, key, &DataNode::Entry::key);
    };
    auto place = find("<<");
    if (place == entries.end()) return;
    // A copy, because the erase below destroys the entry that holds it.
    const DataNode other = place->value;
    place = entries.erase(place);
    for (const auto& entry : other.Entries()) {
      // Inherited entries take the place of "<<" in their own order: {a: 1, <<: {a: 9, b: 2}, c:
      // 3} becomes a: 1, b: 2, c: 3. Inserting may move the vector's storage, so `place` is taken
      // anew from each insert.
      if (find(entry.key) == entries.end()) place = entries.insert(place, entry) + 1;
    }
  }

  // Every finished node comes through here, and the top of the stack decides its role. In a
  // mapping the nodes arrive as key, value, key, value, and whether a key is waiting tells which
  // this is.
  void Add(const DataNode& node, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) _anchors[anchor] = node;
    if (_open.empty()) {
      _root = node;
      return;
    }
    Open& parent = _open.back();
    if (parent.value.kind == Kind::Sequence) {
      parent.value.items.push_back(node);
    } else if (parent.key) {
      parent.value.entries.push_back({parent.key->AsString(), node});
      parent.key.reset();
    } else {
      // Checked as the key arrives, so the failure is raised on the second key. It also limits a
      // mapping to one "<<".
      for (const auto& entry : parent.value.entries) {
        if (entry.key == node.AsString()) node.Fail(fmt::format("'{}' is given twice", entry.key));
      }
      parent.key = node;
    }
  }

  std::shared_ptr<const std::string> _file;
  DataNode _root;
  std::vector<Open> _open;
  std::map<YAML::anchor_t, DataNode> _anchors;
};

DataNode LoadYaml(const std::filesystem::path& file) {
  // Normalized by its text alone, without "." and needless ".." steps; nodes and errors name the
  // file by this path.
  const std::filesystem::path path = AssetPath(file).lexically_normal();
  std::istringstream input(ReadContentFile(path));
  return YamlReader(path.string()).Read(input);
}

// The name only labels nodes and errors; no file is opened.
DataNode ParseYaml(std::string_view text, std::string fileName) {
  std::istringstream input{std::string(text)};
  return YamlReader(std::move(fileName)).Read(input);
}

}  // namespace engine
