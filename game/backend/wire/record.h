#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/backend/wire/wire_value.h"

namespace pondero::backend {

// One member of a record, with what its field list says about it.
struct WireField : WireValue {
  using WireValue::WireValue;

  std::string_view name;      // as in C++
  std::string_view wireName;  // the same, unless Named
  bool optional = false;
  bool secret = false;
};

// May be missing from a document, and is left out of one while it holds its default.
WireField Optional(WireField field);
// Is masked in the text form.
WireField Secret(WireField field);
// Travels under another name.
WireField Named(WireField field, std::string_view wireName);

enum class RecordStyle {
  Required,     // members must be present unless marked Optional; enumerations are written first
  AllOptional,  // the same, with every member marked
  Plain,        // members may be missing but are always written, enumerations as numbers
};

// A record's name and members, made from its field list whenever the codec needs them.
struct RecordView {
  RecordView(std::string_view name, RecordStyle style, std::string_view fieldList,
             std::initializer_list<WireField> members);

  // "class Name {", a line for each member, "}".
  std::string ToString() const;
  std::string ToJson() const;
  // Throws ArgumentError for the first required text, list, map or record that is null.
  void CheckRequired() const;

  std::string_view name;
  RecordStyle style;
  std::vector<WireField> fields;
};

struct ValidationResult {
  std::string message, memberName;
};
using ValidationResults = std::vector<ValidationResult>;

// For building a record by hand: `Checked(UserTag{.tag = tag, .company = company})`.
template <class Record>
Record Checked(Record record) {
  record.Describe().CheckRequired();
  return record;
}

template <class Record>
ValidationResults BrokenRules(const Record& record) {
  if constexpr (requires { record.CheckRules(); }) return record.CheckRules();
  return {};
}

}  // namespace pondero::backend

// The one list that gives a struct its reading, writing, checks and text form. A member's wire name
// is its C++ name. A record with rules of its own adds `ValidationResults CheckRules() const`.
//
//   struct UserTag {
//     Guid id;
//     Text tag, company;
//     WIRE_RECORD(UserTag, Optional(id), tag, company);
//   };
#define WIRE_RECORD(Name, ...) STYLED_RECORD(Name, Required, __VA_ARGS__)
#define OPTIONAL_RECORD(Name, ...) STYLED_RECORD(Name, AllOptional, __VA_ARGS__)
#define PLAIN_RECORD(Name, ...) STYLED_RECORD(Name, Plain, __VA_ARGS__)

// Templates, so that only the files that use a record pay for compiling its tables.
#define STYLED_RECORD(Name, style, ...)                              \
  template <class Self = Name>                                       \
  RecordView Describe() const {                                      \
    return {#Name, RecordStyle::style, #__VA_ARGS__, {__VA_ARGS__}}; \
  }                                                                  \
  template <class Self = Name>                                       \
  std::string ToString() const {                                     \
    return Describe<Self>().ToString();                              \
  }                                                                  \
  template <class Self = Name>                                       \
  std::string ToJson() const {                                       \
    return Describe<Self>().ToJson();                                \
  }                                                                  \
  template <class Self = Name>                                       \
  ValidationResults Validate() const {                               \
    return BrokenRules<Self>(*this);                                 \
  }                                                                  \
  static_assert(true)
