#pragma once

#include <filesystem>

namespace pondero {

// Erases everything that the game has stored for the player.
class LocalDataWiper {
 public:
  static constexpr auto PendingKey = "com.tarvo.privacy.pendingWipe";

  static void MarkPending();
  // At every launch, before anything stored is read. Answers whether a wipe was pending.
  static bool WipeIfPending(const std::filesystem::path& root);
  // The settings go last, and the mark with them, so that an interrupted wipe is done again.
  // Links are removed, not followed. A folder that is not the game's own, or that holds the
  // installed game, keeps what others put there.
  static void Wipe(const std::filesystem::path& root);
};

}  // namespace pondero
