/*
 * Gives each warning a definition id that is never blank, since definitions are matched by type
 * and id together.
 */
#include "game/flow/warnings/warning_data.h"

#include "engine/base/strings.h"

namespace pondero {

std::string FailFlowWarningDefinitionIds::GetDefault(FailFlowWarningType type) {
  // The ids are spelled out because lowering the name would not do: EventProgress would become
  // "eventprogress", not "event_progress". The last line serves values without a case.
  switch (type) {
    case FailFlowWarningType::Mistakes:
      return Mistakes;
    case FailFlowWarningType::EventProgress:
      return EventProgress;
    case FailFlowWarningType::LifeLoss:
      return LifeLoss;
  }
  return ToLower(EnumName(type));
}

// LifeLoss with an id of "" or blanks gets "life_loss", while an id that says something is kept as
// it is.
FailFlowWarningData::FailFlowWarningData(FailFlowWarningType type, std::string definitionId,
                                         Arguments formatArgs,
                                         std::shared_ptr<const IFailFlowWarningContentData> content)
    : type(type),
      definitionId(IsBlank(definitionId) ? FailFlowWarningDefinitionIds::GetDefault(type)
                                         : std::move(definitionId)),
      formatArgs(std::move(formatArgs)),
      content(std::move(content)) {}

}  // namespace pondero
