/*
 * Connects the UI manager to the game by mapping screen classes to controller ids and passing
 * sounds and pauses on. Register adds two built-in rows to the caller's table and wires the host
 * with the result, whose constructor indexes the rows by class.
 */
#include "game/core/ui/ui_host.h"

#include "engine/audio/audio.h"
#include "engine/base/seam.h"
#include "game/core/pause/game_pause.h"
#include "game/core/ui/screen_cover.h"
#include "game/core/ui/task_overlay_controller.h"

namespace pondero {

void PonderoUIHost::Register(List<ScreenEntry> screens) {
  screens.push_back(
      ScreenEntry::Of<TaskOverlayController>(UIControllerId::TaskOverlay, "task_overlay"));
  screens.push_back(ScreenEntry::Of<ScreenCover>(UIControllerId::ScreenCover, "screen_cover"));
  Wire<IUIHost, PonderoUIHost>(std::move(screens));
}

PonderoUIHost::PonderoUIHost(List<ScreenEntry> screens) : _screens(std::move(screens)) {
  // A class listed twice keeps its first id here, so a caller's row beats the built-in one in
  // lookups, though both stay in Screens().
  for (const ScreenEntry& screen : _screens) _controllerIds.emplace(screen.type, screen.id);
}

std::optional<UIControllerId> PonderoUIHost::TryGetControllerId(std::type_index type) const {
  const auto found = _controllerIds.find(type);
  return found == _controllerIds.end() ? std::nullopt : std::optional(found->second);
}

void PonderoUIHost::PlayPopupOpenSound() { Audio::Play("SFX_Pop_Up"); }
void PonderoUIHost::PlayBackSound() { Audio::Play("SFX_Button_Back"); }
void PonderoUIHost::HoldGamePause(Ref<Owner> holder) { GamePause::Hold(holder); }
void PonderoUIHost::ReleaseGamePause(Ref<Owner> holder) { GamePause::Release(holder); }

}  // namespace pondero
