#pragma once

#include <string>
#include <string_view>

#include "game/backend/wire/record.h"

namespace pondero::backend {

// What a JSON null does to a number, truth value, GUID or enumeration. Services differ.
enum class NullRule { Skip, Fail };

// Null members are written as null until the backend starts, and left out from then on.
void OmitNullMembers(bool omit);

Json WriteValue(WireValue value);
Json WriteRecord(const RecordView& record);

// Fills a value that still holds its default. Throws JsonError, which says where the fault lies.
void ReadValue(const Json& json, WireValue target, NullRule nullRule = NullRule::Skip);

// Nothing for the JSON null.
template <class T>
std::optional<T> ReadText(std::string_view text) {
  std::optional<T> value;
  ReadValue(Json::Parse(text), value);
  return value;
}

// A value as a record's text form shows it. Lists and maps show only what they are.
std::string DisplayText(WireValue value);

}  // namespace pondero::backend
