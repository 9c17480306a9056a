#pragma once

#include <set>
#include <string>

#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// The tutorials that the player has completed: GameServices::Get<TutorialProgress>().
class TutorialProgress {
 public:
  static constexpr std::string_view PrefsKey = "tarvo.pondero.tutorials.completed";
  static constexpr char Separator = ',';

  TutorialProgress();

  // Reading is lenient; only ids that would read back the same are ever added.
  static List<std::string> Parse(std::string_view stored);
  static std::string Format(const List<std::string>& tutorialIds);
  static bool IsStorable(std::string_view tutorialId);

  List<std::string> CompletedIds() const { return {_completed.begin(), _completed.end()}; }
  bool IsCompleted(const std::string& tutorialId) const { return _completed.contains(tutorialId); }
  void MarkCompleted(const std::string& tutorialId, bool persist);
  // What is completed on either side stays completed. Leaves saving to the caller.
  void ApplyCloudRestore(const List<std::string>& tutorialIds);
  void ResetForDebug();

 private:
  bool Add(const std::string& tutorialId);
  void Write() const;

  std::set<std::string> _completed;
};

}  // namespace pondero
