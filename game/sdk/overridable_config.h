#pragma once

#include <optional>

#include "engine/base/global.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

// Replaces whichever members of an SDK's configuration record the game has its own rules for.
template <class Record>
class IConfigApplier {
 public:
  virtual ~IConfigApplier() = default;
  virtual void Apply(Record& config) = 0;
};

// Base of a record that exists once, is made with the SDK's defaults and is then handed to the
// game's applier, whichever of the two comes first.
template <class Record>
class OverridableConfig {
 public:
  static void Configure(Ref<IConfigApplier<Record>> applier) {
    Global<Holder>().applier = applier;
    if (auto& instance = Global<Holder>().instance) instance->ApplyOverridesIfAny();
  }

  static Record& CreateInstance() {
    auto& instance = Global<Holder>().instance;
    if (!instance) instance.emplace().ApplyOverridesIfAny();
    return *instance;
  }

  void ApplyOverridesIfAny() {
    if (const auto applier = Global<Holder>().applier) applier->Apply(static_cast<Record&>(*this));
  }

 private:
  OverridableConfig() = default;
  friend Record;

  struct Holder {
    std::optional<Record> instance;
    Ref<IConfigApplier<Record>> applier;
  };
};

}  // namespace pondero
