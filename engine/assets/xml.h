#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An XML element, or a piece of text when `tag` is empty.
struct XmlNode {
  std::string tag;
  std::string text;
  std::map<std::string, std::string, std::less<>> attributes;
  std::vector<XmlNode> children;
  int line = 0;

  // Empty when the element does not have it.
  std::string_view Attribute(std::string_view name) const;
  std::string ToString() const;

  // Calls `visit` on this node and then on everything below it.
  template <class Visit>
  void ForEach(const Visit& visit) {
    visit(*this);
    for (XmlNode& child : children) child.ForEach(visit);
  }
};

// The root element of the file; a ContentError when it is missing or not well formed.
XmlNode LoadXml(const std::string& file);

}  // namespace engine
