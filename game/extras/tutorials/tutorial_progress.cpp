/*
 * Keeps the set of completed tutorial ids and mirrors it in one settings string. Ids enter through
 * Add alone, from storage, from play or from a cloud restore, and each change rewrites the whole
 * string.
 */
#include "game/extras/tutorials/tutorial_progress.h"

#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/economy/economy_seams.h"

namespace pondero {

TutorialProgress::TutorialProgress() {
  for (const std::string& id : Parse(Settings::GetString(PrefsKey))) Add(id);
}

List<std::string> TutorialProgress::Parse(std::string_view stored) {
  // The set merges repeats and sorts: "b, a,,b" gives a and b.
  std::set<std::string> ids;
  for (const std::string& piece : Split(stored, Separator)) {
    if (!IsBlank(piece)) ids.emplace(Trim(piece));
  }
  return {ids.begin(), ids.end()};
}

std::string TutorialProgress::Format(const List<std::string>& tutorialIds) {
  return Join(tutorialIds, {&Separator, 1});
}

bool TutorialProgress::IsStorable(std::string_view tutorialId) {
  // A separator inside an id would split it on reading, and outer blanks would be trimmed away.
  return !tutorialId.empty() && Trim(tutorialId) == tutorialId &&
         tutorialId.find(Separator) == std::string_view::npos;
}

void TutorialProgress::MarkCompleted(const std::string& tutorialId, bool persist) {
  // An id already held or not storable ends here, with no write, notice or flush.
  if (!Add(tutorialId)) return;
  Write();
  Seam<IProgressChanges>().NotifyProgressChanged();
  if (persist) Settings::Flush();
}

void TutorialProgress::ApplyCloudRestore(const List<std::string>& tutorialIds) {
  bool hasGrown = false;
  // The `|=` does not short-circuit, so Add still runs for the ids after the first new one.
  for (const std::string& id : tutorialIds) hasGrown |= Add(id);
  if (hasGrown) Write();
}

void TutorialProgress::ResetForDebug() {
  _completed.clear();
  Settings::Delete(PrefsKey);
  Seam<IProgressChanges>().NotifyProgressChanged();
  Settings::Flush();
}

bool TutorialProgress::Add(const std::string& tutorialId) {
  return IsStorable(tutorialId) && _completed.insert(tutorialId).second;
}

void TutorialProgress::Write() const { Settings::SetString(PrefsKey, Format(CompletedIds())); }

}  // namespace pondero
