#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/enum_names.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class FailFlowWarningType { Mistakes = 0, EventProgress = 1, LifeLoss = 2 };
ENUM_NAMES(FailFlowWarningType, Mistakes, EventProgress, LifeLoss)

namespace FailFlowWarningDefinitionIds {
inline constexpr auto Mistakes = "mistakes";
inline constexpr auto EventProgress = "event_progress";
inline constexpr auto LifeLoss = "life_loss";
std::string GetDefault(FailFlowWarningType type);
}  // namespace FailFlowWarningDefinitionIds

// What a warning hands to its content view.
class IFailFlowWarningContentData {
 public:
  virtual ~IFailFlowWarningContentData() = default;
};

// One thing that giving up would cost.
struct FailFlowWarningData {
  // The values of the {key} placeholders, in the order in which they are filled in.
  using Arguments = List<std::pair<std::string, std::string>>;

  explicit FailFlowWarningData(FailFlowWarningType type, Arguments formatArgs = {})
      : FailFlowWarningData(type, "", std::move(formatArgs), nullptr) {}
  // A blank id stands for the type's default.
  FailFlowWarningData(FailFlowWarningType type, std::string definitionId, Arguments formatArgs,
                      std::shared_ptr<const IFailFlowWarningContentData> content);

  FailFlowWarningType type;
  std::string definitionId;
  Arguments formatArgs;
  std::shared_ptr<const IFailFlowWarningContentData> content;
};

using FailFlowWarnings = List<FailFlowWarningData>;

}  // namespace pondero
