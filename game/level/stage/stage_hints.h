#pragma once

namespace pondero::StageHints {

int ResolveUnlockedCount(bool allHintsUnlocked, int storedCount, int totalHintCount);
int RemainingHintCount(int unlockedCount, int totalHintCount);
// Zero when no level is being played.
int RemainingHintsInCurrentStage();

}  // namespace pondero::StageHints
