/*
 * Opens each arena popup along one path: OpenPopupAsync loads it, remembers it and hands it to a
 * lambda that calls the popup's own OpenAsync with its model. The started and result popups give
 * back more than a handle, so their lambdas leave the extra value in a shared holder, which is
 * read once the handle has come back.
 */
#include "game/arena/ui/popup_loading.h"

namespace pondero {

LoaderZibboArenaModelPopups::LoaderZibboArenaModelPopups(
    std::shared_ptr<IZibboArenaPopupLoader> loader)
    : _loader(std::move(loader)) {
  // Refused here, so the methods below can use the loader without checking it.
  if (!_loader) throw ArgumentError("loader");
}

// A reference to a destroyed popup tests false. Such entries stay in the list, so the count never
// falls.
int LoaderZibboArenaModelPopups::DestroyedCount() const {
  int destroyed = 0;
  for (const Ref<ZibboArenaPopup>& popup : _opened) destroyed += !popup;
  return destroyed;
}

// Keeps one entry for each living popup, however often it is opened. Destroyed entries are
// skipped, so a popup made anew gets an entry of its own.
void LoaderZibboArenaModelPopups::Remember(const Ref<ZibboArenaPopup>& popup) {
  for (const Ref<ZibboArenaPopup>& opened : _opened)
    if (opened && opened.Peek() == popup.Peek()) return;
  _opened.push_back(popup);
}

template <class T>
Task<ZibboArenaScreenHandle> LoaderZibboArenaModelPopups::OpenPopupAsync(
    std::function<Task<std::optional<Task<>>>(Ref<T>)> open, CancellationToken token) {
  // The load step holds its own share of the loader and does not reach it through this object.
  const std::shared_ptr<IZibboArenaPopupLoader> loader = _loader;
  return ZibboArenaScreenOpener::OpenAsync<T>([loader] { return loader->LoadAsync<T>(); },
                                              [this, open](Ref<T> popup) {
                                                // Remembered before it opens, so a popup whose
                                                // opening then fails is counted too.
                                                Remember(popup.template As<ZibboArenaPopup>());
                                                return open(popup);
                                              },
                                              token);
}

Task<ZibboArenaScreenHandle> LoaderZibboArenaModelPopups::OpenRewardCollectAsync(
    ZibboArenaRewardCollectViewModel model, ZibboArenaScreenHost host, CancellationToken token) {
  return OpenPopupAsync<ZibboArenaRewardCollectPopup>(
      [model, host](Ref<ZibboArenaRewardCollectPopup> popup) -> Task<std::optional<Task<>>> {
        co_return co_await popup->OpenAsync(model, host);
      },
      token);
}

Task<std::pair<ZibboArenaScreenHandle, Task<bool>>> LoaderZibboArenaModelPopups::OpenStartedAsync(
    ZibboArenaStartedViewModel model, CancellationToken token) {
  // The opener knows only a plain closing task, so the yes or no travels beside it. The holder is
  // shared because the lambda is copied into a std::function.
  auto answer = std::make_shared<std::optional<Task<bool>>>();
  const ZibboArenaScreenHandle handle = co_await OpenPopupAsync<ZibboArenaStartedPopup>(
      [model, answer](Ref<ZibboArenaStartedPopup> popup) -> Task<std::optional<Task<>>> {
        const Task<bool> continued = co_await popup->OpenAsync(model);
        *answer = continued;
        // Turns the bool task into a plain one that ends at the same time.
        co_return [](Task<bool> continued) -> Task<> { co_await continued; }(continued);
      },
      token);
  if (handle.Opened && *answer) co_return std::pair{handle, **answer};
  // Nothing was opened, so the answer is a finished false that the caller can await like any
  // other.
  co_return std::pair{handle, CompletedTask(false)};
}

Task<ZibboArenaScreenHandle> LoaderZibboArenaModelPopups::OpenInfoAsync(
    ZibboArenaInfoViewModel model, CancellationToken token) {
  return OpenPopupAsync<ZibboArenaInfoPopup>(
      [model](Ref<ZibboArenaInfoPopup> popup) -> Task<std::optional<Task<>>> {
        co_return co_await popup->OpenAsync(model);
      },
      token);
}

Task<ZibboArenaScreenHandle> LoaderZibboArenaModelPopups::OpenPersonalRewardsAsync(
    ZibboArenaPersonalRewardsViewModel model, CancellationToken token) {
  return OpenPopupAsync<ZibboArenaPersonalRewardsPopup>(
      [model](Ref<ZibboArenaPersonalRewardsPopup> popup) -> Task<std::optional<Task<>>> {
        co_return co_await popup->OpenAsync(model);
      },
      token);
}

Task<std::pair<ZibboArenaScreenHandle, IZibboArenaModelPopups::RenderResult>>
LoaderZibboArenaModelPopups::OpenResultAsync(ZibboArenaResultViewModel loading,
                                             ZibboArenaResultPopup::OpenCollect openCollect,
                                             CancellationToken token) {
  // The popup and the session it was opened for, kept for the later render.
  auto kept = std::make_shared<std::pair<Ref<ZibboArenaResultPopup>, int>>();
  const ZibboArenaScreenHandle handle = co_await OpenPopupAsync<ZibboArenaResultPopup>(
      [loading, openCollect,
       kept](Ref<ZibboArenaResultPopup> popup) -> Task<std::optional<Task<>>> {
        // The opening is started but not yet awaited, so the session id is noted before the wait,
        // during which the popup could move on to another session.
        Task<Task<>> opening = popup->OpenAsync(loading, openCollect);
        *kept = {popup, popup->SessionId};
        co_return co_await opening;
      },
      token);
  // The caller can call the render function without checking the handle; here it does nothing.
  if (!handle.Opened) co_return std::pair{handle, RenderResult([](ZibboArenaResultViewModel) {})};
  co_return std::pair{handle, RenderResult([kept](ZibboArenaResultViewModel model) {
                        // A popup destroyed in the meantime is passed over. The kept id goes
                        // along, so Render can tell which opening the model is for.
                        if (kept->first) kept->first->Render(std::move(model), kept->second);
                      })};
}

}  // namespace pondero
