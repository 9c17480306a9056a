#include "game/backend/wire/wire_value.h"

#include <cstring>

namespace pondero::backend {

std::optional<WireValue> WireValue::Held() const {
  if (Kind() != WireType::Kind::Optional) return *this;
  const std::vector<Entry> entries = Entries();
  return entries.empty() ? std::nullopt : std::optional(entries[0].value);
}

std::vector<WireValue::Entry> WireValue::Entries() const {
  struct Collector {
    const WireType& itemType;
    std::vector<Entry> entries;
  } collector{*_type->item, {}};
  const auto collect = [](void* context, std::string_view key, const void* item) {
    auto& [itemType, entries] = *static_cast<Collector*>(context);
    entries.push_back({key, WireValue(itemType, item)});
  };
  _type->visit(_address, collect, &collector);
  return std::move(collector.entries);
}

WireValue WireValue::Add(std::string_view key) const {
  return {*_type->item, _type->add(_address, key)};
}

int WireValue::Number() const {
  int number = 0;
  std::memcpy(&number, _address, sizeof number);
  return number;
}

void WireValue::SetNumber(int number) const { std::memcpy(_address, &number, sizeof number); }

}  // namespace pondero::backend
