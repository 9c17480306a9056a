/*
 * Keeps the gift's state as one integer in Settings, and reads anything unusable as Claimed.
 */
#include "game/flow/gift/level_gift_store.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "game/libs/prelude.h"

namespace pondero {

LevelGiftState PlayerPrefsLevelGiftStore::Read() {
  try {
    // No entry means that the gift has not been earned yet, which differs from a damaged one.
    if (!Settings::Has(KEY)) return LevelGiftState::None;
    // The fallback of -1 lies outside the valid range of 0 to 2, so it ends as Claimed, just as a
    // stored 3 would.
    const auto state = static_cast<LevelGiftState>(Settings::GetInt(KEY, -1));
    if (state >= LevelGiftState::None && state <= LevelGiftState::Claimed) return state;
    Log::Warning("[LevelGift] '{}' holds {}, which is no state; the gift counts as claimed.", KEY,
                 Settings::GetAsText(KEY));
  } catch (const Error& error) {
    Log::Warning("[LevelGift] Could not read '{}': {}. The gift counts as claimed.", KEY,
                 error.TypeName());
  }
  return LevelGiftState::Claimed;
}

void PlayerPrefsLevelGiftStore::Write(LevelGiftState state) {
  // Flushing is left to Save or to another caller.
  Settings::SetInt(KEY, static_cast<int>(state));
}

void PlayerPrefsLevelGiftStore::Save() { Settings::Flush(); }

}  // namespace pondero
