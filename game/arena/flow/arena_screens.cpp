/*
 * Keeps the arena screens in use in one global slot and provides a set of screens that open
 * nothing. The flow asks Current for the screens at the time it needs them, and each operation of
 * the null set answers at once with the same finished NotOpened task. A caller can therefore go on
 * without checking whether real screens are installed.
 */
#include "game/arena/flow/arena_screens.h"

#include "engine/base/global.h"

namespace pondero {

// Both handles are already closed, so awaiting Closed returns at once; they differ only in
// IsSettled, which tells a caller whether the request counts as dealt with.
const ZibboArenaScreenHandle ZibboArenaScreenHandle::NotOpened(false);
const ZibboArenaScreenHandle ZibboArenaScreenHandle::Settled(true);

ZibboArenaBoardExit::ZibboArenaBoardExit(std::function<bool()> hasClosingPopups)
    : _hasClosingPopups(std::move(hasClosingPopups)) {
  if (!_hasClosingPopups) throw ArgumentError("hasClosingPopups is required.");
}

namespace {

// The task is built at the first call and then shared, which works because it is already complete
// and its handle does not change.
Task<ZibboArenaScreenHandle> NothingOpened() {
  static const Task<ZibboArenaScreenHandle> shared =
      CompletedTask(ZibboArenaScreenHandle::NotOpened);
  return shared;
}

// Starts with the null screens, so Current is usable before anything has been installed.
struct Slot {
  std::shared_ptr<IZibboArenaScreens> current = NullZibboArenaScreens::Instance();
};

}  // namespace

const std::shared_ptr<NullZibboArenaScreens>& NullZibboArenaScreens::Instance() {
  static const auto instance = std::make_shared<NullZibboArenaScreens>();
  return instance;
}

Task<ZibboArenaScreenHandle> NullZibboArenaScreens::ShowScoreAsync(ZibboArenaLevelResultData,
                                                                   ZibboArenaScreenHost,
                                                                   CancellationToken) {
  return NothingOpened();
}
Task<ZibboArenaScreenHandle> NullZibboArenaScreens::ShowStepRewardsAsync(
    List<ZibboArenaPendingReward>, ZibboArenaScreenHost, CancellationToken) {
  return NothingOpened();
}
Task<ZibboArenaScreenHandle> NullZibboArenaScreens::ShowResultAsync(
    ZibboArenaRecordView, std::optional<ZibboArenaPendingReward>, List<ZibboArenaPendingReward>,
    ZibboArenaScreenHost, CancellationToken) {
  return NothingOpened();
}
Task<ZibboArenaScreenHandle> NullZibboArenaScreens::ShowIntroAsync(
    ZibboArenaRecordView, std::optional<ZibboArenaPendingReward>, bool, bool, ZibboArenaIntroMarks,
    ZibboArenaScreenHost, CancellationToken) {
  return NothingOpened();
}
Task<ZibboArenaScreenHandle> NullZibboArenaScreens::ShowBoardAsync(
    ZibboArenaBoardSource, ZibboArenaScreenHost, std::shared_ptr<ZibboArenaBoardExit>,
    CancellationToken) {
  return NothingOpened();
}
Task<ZibboArenaScreenHandle> NullZibboArenaScreens::ShowInfoAsync(ZibboArenaScreenHost,
                                                                  CancellationToken) {
  return NothingOpened();
}

const std::shared_ptr<IZibboArenaScreens>& ZibboArenaScreens::Current() {
  return Global<Slot>().current;
}

void ZibboArenaScreens::SetCurrent(std::shared_ptr<IZibboArenaScreens> screens) {
  // Replacing null here is what keeps Current from ever returning null.
  Global<Slot>().current = screens ? std::move(screens) : NullZibboArenaScreens::Instance();
}

// Drops the slot's hold on the installed screens, so they do not live on through the global state.
void ZibboArenaScreens::ClearStaticState() { SetCurrent(nullptr); }

}  // namespace pondero
