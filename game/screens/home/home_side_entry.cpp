/*
 * Collects templates for the two side columns in one global list, then instantiates them in the
 * order they were added. On screen, a part that is switched on or off reports to its slot, which
 * then joins or leaves the layout.
 */
#include "game/screens/home/home_side_entry.h"

#include "engine/base/global.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout/layout.h"

namespace pondero {
namespace {

struct Added {
  List<std::pair<HomeSideColumn, std::string>> entries;
};

}  // namespace

void HomeSideEntries::Add(HomeSideColumn column, std::string file) {
  Global<Added>().entries.emplace_back(column, std::move(file));
}

void HomeSideEntries::InstantiateInto(const Ref<Object>& home) {
  for (const auto& [column, file] : Global<Added>().entries) {
    const Ref<Object> parent =
        home->Find(column == HomeSideColumn::Left ? "leftEntries" : "rightEntries");
    // An entry whose column is not found is skipped.
    if (parent) Template::Load(file).Instantiate(parent);
  }
}

REGISTER_COMPONENT(HomeSideEntry);
REGISTER_COMPONENT(HomeSideEntryPart);

void HomeSideEntry::Refresh() {
  // Only the part's own flag counts, so hiding a parent does not collapse the slot. A slot without
  // a part keeps its room.
  GetOrAdd<LayoutItem>()->ignore = shownPart && !shownPart->IsActiveSelf();
}

void HomeSideEntryPart::Report() {
  if (entry) entry->Refresh();
}

}  // namespace pondero
