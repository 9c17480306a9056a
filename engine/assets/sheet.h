#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/assets/xml.h"

namespace engine {

// An SVG file in which every top-level element is a picture, drawn around the origin.
class Sheet {
 public:
  explicit Sheet(std::string file);

  Picture Get(std::string_view id);
  std::vector<Picture> All();
  // Whether anything but the sheet holds one of its pictures.
  bool IsInUse() const;
  // Lets go of the pictures that nothing else holds, but those marked `stays="true"`, whose
  // textures are then kept. Each is cut again when next wanted, from the bounds measured the first
  // time.
  void ForgetUnused();

 private:
  // A top-level element, or a child of <defs>.
  struct Entry {
    XmlNode node;
    bool isPicture;
    Picture picture;  // Made on first use.
    std::optional<Box> measured;
  };

  void CheckAndIndex(size_t entry);
  // Adds the entries that `entry` refers to, directly or not.
  void FindNeeds(size_t entry, std::set<size_t>& needs);
  Picture Cut(size_t entry);
  std::vector<float> Numbers(const XmlNode& node, std::string_view attribute) const;

  std::string _file;
  std::vector<Entry> _entries;
  std::vector<XmlNode> _styles;
  std::map<std::string, size_t, std::less<>> _entryOfId;
};

}  // namespace engine
