#include "game/screens/home/home_side_entry.h"

#include "engine/ui/layout/layout.h"

namespace pondero {

REGISTER_COMPONENT(HomeSideEntry);
REGISTER_COMPONENT(HomeSideEntryPart);

void HomeSideEntry::Refresh() {
  GetOrAdd<LayoutItem>()->ignore = shownPart && !shownPart->IsActiveSelf();
}

void HomeSideEntryPart::Report() {
  if (entry) entry->Refresh();
}

}  // namespace pondero
