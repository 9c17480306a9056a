#include "tools/play/veteran.h"

#include "engine/storage/settings.h"
#include "game/desktop/help/pc_first_use.h"
#include "game/libs/prelude.h"

namespace pondero::play {
namespace {

// What the script has set itself stays.
void SetUnlessSet(std::string_view key, int value) {
  if (!Settings::Has(key)) Settings::SetInt(key, value);
}

}  // namespace

void MarkEverythingAsSeen() {
  for (const auto key : {PcFirstUse::MouseIntro, PcFirstUse::MouseNeeded, PcFirstUse::Phone})
    SetUnlessSet(key, 1);
  SetUnlessSet("com.tarvo.isRateSent", 1);
  SetUnlessSet("tarvo.pondero.failSystemInfoPopupShown", 1);
}

}  // namespace pondero::play
