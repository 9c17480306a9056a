/*
 * Flattens an object's description by recursion. Expand settles the parameters, fills them into
 * the node, merges the templates it uses in order, and lays the node's own keys on top, so the
 * nearest description wins. Children, whose keys begin with a slash, go through the same steps.
 * Parsed files come from a map that the caller supplies, either the shared one or one of its own.
 */
#include "engine/scene/expansion.h"

#include <fmt/format.h>

#include <map>

#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

using Entries = std::vector<DataNode::Entry>;
using ParsedFiles = std::map<std::filesystem::path, DataNode>;

// Templates are used over and over, so each file is parsed once.
struct TemplateFiles {
  ParsedFiles parsed;
};

DataNode::Entry* FindEntry(Entries& entries, std::string_view key) {
  const auto found = std::ranges::find(entries, key, &DataNode::Entry::key);
  return found == entries.end() ? nullptr : &*found;
}

// `Sprite: apple` as a mapping, so that it merges with `Sprite: {size: 2}`.
DataNode Spelt(const DataNode& component) {
  if (component.IsMapping() || component.IsNull()) return component;
  return DataNode::Mapping({{std::string(Fields::kFirstField), component}}, component);
}

// Mappings merge key by key; any other value replaces what was there.
DataNode Merge(const DataNode& base, const DataNode& over) {
  // With a list on either side nothing is joined: the upper value replaces the lower one whole.
  if (!base.IsMapping() || !over.IsMapping()) return over;
  Entries entries = base.Entries();
  for (const auto& [key, value] : over.Entries()) {
    if (DataNode::Entry* existing = FindEntry(entries, key)) {
      // A child or component named with nothing after it keeps what the template gave: `Sprite:`
      // over `Sprite: {size: 2}` leaves the size at 2. A null under another key, such as `size:`,
      // does replace the value.
      const bool isBareMention = value.IsNull() && (key.starts_with('/') || std::isupper(key[0]));
      if (isBareMention) continue;
      const bool isComponent = std::isupper(key[0]);
      existing->value =
          isComponent ? Merge(Spelt(existing->value), Spelt(value)) : Merge(existing->value, value);
    } else {
      entries.push_back({key, value});
    }
  }
  return DataNode::Mapping(std::move(entries), over);
}

// "$name" stands for a value of any kind; at the end of a text, as in "button_$color", for a text.
DataNode SubstituteScalar(const DataNode& node, const DataNode& parameters) {
  const std::string& text = node.AsString();
  // The name runs from the last sign to the end, so one text takes one parameter. In
  // "button_$color" the sign is at 7; with color red, the first 7 characters and the value make
  // "button_red".
  const size_t sign = text.rfind('$');
  if (sign == text.npos) return node;
  const DataNode value = parameters[std::string_view(text).substr(sign + 1)];
  // A name that no parameter has leaves the text as it was, sign included.
  if (!value.Exists()) return node;
  return sign == 0 ? value : DataNode::Scalar(text.substr(0, sign) + value.AsString(), value);
}

DataNode Substitute(const DataNode& node, const DataNode& parameters) {
  if (node.IsScalar()) return SubstituteScalar(node, parameters);
  if (node.IsSequence()) {
    std::vector<DataNode> items = node.Items();
    for (DataNode& item : items) item = Substitute(item, parameters);
    return DataNode::Sequence(std::move(items), node);
  }
  if (!node.IsMapping()) return node;
  Entries entries = node.Entries();
  // Only values are filled in; a "$name" within a key stays.
  for (DataNode::Entry& entry : entries) entry.value = Substitute(entry.value, parameters);
  return DataNode::Mapping(std::move(entries), node);
}

class Expander {
 public:
  explicit Expander(ParsedFiles& parsed) : _parsed(parsed) {}

  // A description's own `with` gives its parameters their defaults; `given` overrides them.
  DataNode Expand(DataNode node, const DataNode& given = {}) {
    if (node.IsNull()) return DataNode::Mapping({}, node);
    // Children within children count towards the depth as templates do, and the 101st level fails.
    // The depth falls again on the way out, while the number of objects grows over the whole run.
    if (++_depth > kDeepest) node.Fail("a template uses itself");
    if (++_objects > kMostObjects) node.Fail("too many objects");

    DataNode parameters = node["with"];
    if (given.IsMapping()) {
      // A default may build on a given parameter: `icon: button_$color` becomes button_red when
      // color is given as red. It is not filled from another default.
      parameters = Merge(parameters.IsNull() ? parameters : Substitute(parameters, given), given);
    }
    if (!parameters.IsNull()) node = Substitute(node, parameters);

    DataNode result = DataNode::Mapping({}, node);
    const DataNode use = node["use"];
    for (const DataNode& used : use.IsSequence() || use.IsNull() ? use.Items() : std::vector{use}) {
      // Later templates override earlier ones. Each receives this node's parameters as given, so
      // they outrank its own defaults.
      result = Merge(result, Expand(used.IsScalar() ? Parsed(used) : used, parameters));
    }

    Entries own;
    for (const auto& [key, value] : node.Entries()) {
      if (key == "use" || key == "with" || key.starts_with('.')) continue;
      // A child needs no parameters passed on, since Substitute has already filled them in
      // throughout this node.
      own.push_back({key, key.starts_with('/') ? Expand(value) : value});
    }
    --_depth;
    return Merge(result, DataNode::Mapping(std::move(own), node));
  }

 private:
  static constexpr int kDeepest = 100;
  static constexpr int kMostObjects = 100'000;

  DataNode Parsed(const DataNode& name) {
    const std::filesystem::path file = TemplateFile(name);
    DataNode& parsed = _parsed[file];
    if (!parsed.Exists()) parsed = LoadYaml(file);
    return parsed;
  }

  ParsedFiles& _parsed;
  int _depth = 0;
  int _objects = 0;
};

}  // namespace

std::filesystem::path TemplateFile(const DataNode& name) {
  const std::string& text = name.AsString();
  // A name that begins with a dot is sought from the folder of the file that holds it, any other
  // from the assets.
  std::filesystem::path file = text.starts_with('.') ? name.Folder() / text : AssetPath(text);
  // Appended, not swapped in: "button.v2" becomes "button.v2.yaml".
  if (file.extension() != ".yaml") file += ".yaml";
  if (!std::filesystem::exists(file)) name.Fail(fmt::format("there is no template '{}'", text));
  // Normalised, so that different spellings of a path share one parsed entry and
  // ForgetFolderTemplates can compare by prefix.
  return file.lexically_normal();
}

int ForgetFolderTemplates() {
  // The empty last part adds a closing separator, without which a sibling folder such as
  // "content_old" would pass as shared too.
  const std::string shared = (AssetPath("content") / "").lexically_normal();
  return static_cast<int>(std::erase_if(Global<TemplateFiles>().parsed, [&](const auto& parsed) {
    return !parsed.first.string().starts_with(shared);
  }));
}

DataNode ExpandObject(const DataNode& description) {
  return Expander(Global<TemplateFiles>().parsed).Expand(description);
}
DataNode ExpandFile(const std::filesystem::path& file) { return ExpandObject(LoadYaml(file)); }

DataNode ExpandFileOnAnyThread(const std::filesystem::path& file) {
  // The shared map has no lock, so this call keeps to a map of its own.
  ParsedFiles own;
  return Expander(own).Expand(LoadYaml(file));
}

}  // namespace engine
