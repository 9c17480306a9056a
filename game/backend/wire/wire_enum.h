#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pondero::backend {

// The members of an enumeration: the number, name and wire text of each.
class WireEnum {
 public:
  // `members` is the declaration's text, "(MONDAY = 1, TUESDAY)". A member travels as its name,
  // unless one of `wireTexts` is that name with underscores in it.
  WireEnum(std::string_view members, std::initializer_list<std::string_view> wireTexts);

  // A number that no member has reads as its digits.
  std::string Name(int value) const;
  std::optional<std::string> WireText(int value) const;
  // By wire text or name, exactly and then ignoring case, or as a number.
  std::optional<int> Parse(std::string_view text) const;
  std::optional<int> ParseName(std::string_view name) const;

 private:
  struct Member {
    int value;
    std::string name, wireText;
  };

  std::vector<Member> _members;
};

template <class Enum>
std::string NameOf(Enum value) {
  return WireEnumOf(value).Name(static_cast<int>(value));
}

}  // namespace pondero::backend

// Declares an enumeration inside a record, with the wire texts that differ from its names:
//   WIRE_ENUM(RoleEnum, (LEADER, COLEADER, MEMBER), "CO_LEADER");
#define WIRE_ENUM(Name, members, ...)                                         \
  enum class Name { WIRE_UNWRAP members };                                    \
  friend const ::pondero::backend::WireEnum& WireEnumOf(Name) {               \
    static const ::pondero::backend::WireEnum table(#members, {__VA_ARGS__}); \
    return table;                                                             \
  }                                                                           \
  static_assert(true)
#define WIRE_UNWRAP(...) __VA_ARGS__
