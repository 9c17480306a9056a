/*
 * Reads an XML file into a tree of nodes with GLib's markup parser, and writes a tree back as
 * text. The parser's callbacks share a stack of open elements: an opening tag pushes one, text
 * joins the top one, and a closing tag moves the top one into the children of the one below. The
 * finished root thus ends up as the child of the nameless bottom entry, from which LoadXml takes
 * it.
 */
#include "engine/assets/xml.h"

#include <fmt/format.h>
#include <glib.h>

#include "engine/base/c_handle.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace engine {
namespace {

constexpr size_t kMaxDepth = 100;

// The elements that are open, below a nameless one that stands for the document.
using OpenElements = std::vector<XmlNode>;

int LineOf(GMarkupParseContext* context) {
  int line = 0;
  g_markup_parse_context_get_position(context, &line, nullptr);
  return line;
}

void OnOpen(GMarkupParseContext* context, const char* tag, const char** names, const char** values,
            void* data, GError** error) {
  auto& open = *static_cast<OpenElements*>(data);
  // The bottom entry counts too, so 100 nested elements pass and the 101st fails.
  if (open.size() > kMaxDepth) {
    g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_PARSE, "elements nest too deeply");
    return;
  }
  XmlNode& node = open.emplace_back(XmlNode{.tag = tag, .line = LineOf(context)});
  for (; *names; ++names, ++values) {
    // emplace keeps the first value and reports false for a repeated name.
    if (node.attributes.emplace(*names, *values).second) continue;
    g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_PARSE, "'%s' is given twice", *names);
    return;
  }
}

void OnClose(GMarkupParseContext*, const char*, void* data, GError**) {
  auto& open = *static_cast<OpenElements*>(data);
  // GLib itself refuses a closing tag that does not match, so an element is on top here, with at
  // least the document's entry below it.
  XmlNode node = std::move(open.back());
  open.pop_back();
  open.back().children.push_back(std::move(node));
}

void OnText(GMarkupParseContext*, const char* characters, gsize length, void* data, GError**) {
  const std::string_view text(characters, length);
  // Drops the indentation between elements. Other text keeps the spaces around it.
  if (text.find_first_not_of(" \t\r\n") == text.npos) return;
  static_cast<OpenElements*>(data)->back().children.push_back({.text = std::string(text)});
}

// Writes the special characters by number, so a<b becomes a&#60;b. The quote is among them because
// attribute values are put in double quotes.
void AppendEscaped(std::string& out, std::string_view text) {
  for (size_t at; (at = text.find_first_of("<&\"")) != text.npos; text.remove_prefix(at + 1)) {
    out += text.substr(0, at);
    out += fmt::format("&#{};", static_cast<int>(text[at]));
  }
  out += text;
}

void Append(std::string& out, const XmlNode& node) {
  if (node.tag.empty()) return AppendEscaped(out, node.text);
  out += '<' + node.tag;
  for (const auto& [name, value] : node.attributes) {
    out += ' ' + name + "=\"";
    AppendEscaped(out, value);
    out += '"';
  }
  out += '>';
  for (const XmlNode& child : node.children) Append(out, child);
  out += "</" + node.tag + '>';
}

}  // namespace

std::string_view XmlNode::Attribute(std::string_view name) const {
  const auto found = attributes.find(name);
  // The view points into this node's map, so it must not be used after that attribute is changed
  // or removed.
  return found == attributes.end() ? std::string_view() : found->second;
}

std::string XmlNode::ToString() const {
  std::string out;
  Append(out, *this);
  return out;
}

XmlNode LoadXml(const std::string& file) {
  const std::string text = ReadContentFile(file);

  OpenElements open(1);
  static constexpr GMarkupParser kParser{OnOpen, OnClose, OnText};
  const CHandle<GMarkupParseContext, g_markup_parse_context_free> context(
      g_markup_parse_context_new(&kParser, G_MARKUP_TREAT_CDATA_AS_TEXT, &open, nullptr));
  GError* error = nullptr;
  // The second call finds what shows only at the end, such as an element left open. It is skipped
  // when the first fails, so `error` is set once.
  if (!g_markup_parse_context_parse(context.get(), text.data(), static_cast<gssize>(text.size()),
                                    &error) ||
      !g_markup_parse_context_end_parse(context.get(), &error)) {
    const std::string why = error->message;
    g_error_free(error);
    throw ContentError(file, LineOf(context.get()), why);
  }
  if (open[0].children.size() != 1) throw ContentError(file, 1, "expected one root element");
  return std::move(open[0].children[0]);
}

}  // namespace engine
