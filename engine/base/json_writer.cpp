/*
 * Writes a Json tree as text, either compact or with one part to a line and two spaces of
 * indentation per level. The overloads of Write call one another for values, members and strings,
 * and all append to one buffer. Run starts the walk and moves that buffer out, so each writer
 * serves for a single run.
 */
#include <fmt/format.h>
#include <unicode/utf8.h>

#include "engine/base/json.h"

namespace engine {
namespace {

class TextWriter {
 public:
  explicit TextWriter(bool indented) : _indented(indented) {}

  std::string Run(const Json& value) && {
    Write(value);
    return std::move(_out);
  }

 private:
  void Write(const Json& value) {
    switch (value.GetKind()) {
      case Json::Kind::Null:
        _out += "null";
        break;
      case Json::Kind::Bool:
      case Json::Kind::Number:
        // Goes out without quotes or escapes, so a number keeps the digits that it was stored
        // with.
        _out += value.Text();
        break;
      case Json::Kind::String:
        Write(value.Text());
        break;
      case Json::Kind::Array:
        WriteAll('[', value.Items(), ']');
        break;
      case Json::Kind::Object:
        WriteAll('{', value.Members(), '}');
        break;
    }
  }

  void Write(const JsonMember& member) {
    Write(member.name);
    _out += _indented ? ": " : ":";
    Write(member.value);
  }

  // Bytes that are not UTF-8 are replaced, so that whatever is written can be read again.
  void Write(const std::string& text) {
    // The two strings run in parallel: a newline, at index 4 of the first, is written as a
    // backslash and the 'n' at index 4 of the second.
    constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t", kEscapes = "\"\\bfnrt";
    _out += '"';
    for (size_t next = 0; next < text.size();) {
      const size_t start = next;
      UChar32 code;
      // ICU's own macro, which steps `next` inside its conditions.
      // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions)
      U8_NEXT(text.data(), next, text.size(), code);
      // Comparing one byte is enough, as no byte of a longer UTF-8 sequence equals an ASCII
      // character.
      if (size_t escape = kEscaped.find(text[start]); escape != std::string_view::npos) {
        _out += {'\\', kEscapes[escape]};
      } else if (code < 0) {
        _out += "\uFFFD";
      } else if (code < ' ' || code == 0x85 || code == 0x2028 || code == 0x2029) {
        _out += fmt::format("\\u{:04x}", code);
      } else {
        _out.append(text, start, next - start);
      }
    }
    _out += '"';
  }

  template <class T>
  void WriteAll(char open, const std::vector<T>& parts, char close) {
    _out += open;
    ++_depth;
    for (const T& part : parts) {
      if (&part != &parts.front()) _out += ',';
      NewLine();
      Write(part);
    }
    // The depth drops before the last line break, so that the closing bracket lines up with the
    // line that opened it. An empty container stays on one line, as [] or {}.
    --_depth;
    if (!parts.empty()) NewLine();
    _out += close;
  }

  void NewLine() {
    if (_indented) _out.append("\n").append(2 * _depth, ' ');
  }

  const bool _indented;
  size_t _depth = 0;
  std::string _out;
};

}  // namespace

std::string Json::Dump() const { return TextWriter(false).Run(*this); }
std::string Json::DumpIndented() const { return TextWriter(true).Run(*this); }

}  // namespace engine
