/*
 * Brings an arena popup from its type to an open screen. A loader supplies the object,
 * ZibboArenaScreenOpener loads and opens it with checks for cancelling, quitting and failure, and
 * the model popups class offers one opening method for each kind of popup. Loading and opening are
 * passed to the opener as functions, so it knows neither the loader nor the models. A failure
 * caught on the way comes back as a handle that is not opened, not as an exception.
 */
#pragma once

#include <functional>
#include <typeindex>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/scene/application.h"
#include "game/arena/ui/popups.h"
#include "game/core/ui/ui_manager.h"
#include "game/libs/prelude.h"

namespace pondero {

// Where the arena's screens come from, by their type.
class IZibboArenaPopupLoader {
 public:
  virtual ~IZibboArenaPopupLoader() = default;
  using FromManager = std::function<Task<Ref<UIBase>>()>;
  // A template cannot be virtual, so this typed front wraps the virtual Load: it passes the type's
  // id and a function that asks the UI manager for that very type.
  template <class T>
  Task<Ref<T>> LoadAsync() {
    const Ref<UIBase> loaded = co_await Load(
        typeid(T), []() -> Task<Ref<UIBase>> { co_return co_await UIManager::GetUIAsync<T>(); });
    // A null result stays null, and OpenAsync reports it.
    co_return loaded ? loaded.template As<T>() : Ref<T>();
  }

 protected:
  // An implementation may pick by the type id or simply call fromManager. What it returns is cast
  // to the requested type.
  virtual Task<Ref<UIBase>> Load(const std::type_info& type, FromManager fromManager) = 0;
};

// The UI manager's one object a type, made from its registered template on first request.
class UIManagerZibboArenaPopupLoader final : public IZibboArenaPopupLoader {
 protected:
  // The type id is not needed, because fromManager is already bound to the type.
  Task<Ref<UIBase>> Load(const std::type_info&, FromManager fromManager) override {
    return fromManager();
  }
};

// Loads a screen, then opens it: a cancelled request or one that fails opens nothing.
namespace ZibboArenaScreenOpener {
// Both functions are awaited in turn: load may give null, and open returns the task that ends when
// the screen closes.
template <class T>
Task<ZibboArenaScreenHandle> OpenAsync(std::function<Task<Ref<T>>()> load,
                                       std::function<Task<std::optional<Task<>>>(Ref<T>)> open,
                                       CancellationToken token);
}  // namespace ZibboArenaScreenOpener

// Opens the arena's popups with their models, and remembers each one it opened.
class IZibboArenaModelPopups {
 public:
  virtual ~IZibboArenaModelPopups() = default;
  // How many of the remembered popups have since been destroyed.
  virtual int DestroyedCount() const = 0;
  virtual Task<ZibboArenaScreenHandle> OpenRewardCollectAsync(
      ZibboArenaRewardCollectViewModel model, ZibboArenaScreenHost host,
      CancellationToken token) = 0;
  // The second task is true when the player went on with the continue button, and a finished false
  // when nothing was opened.
  virtual Task<std::pair<ZibboArenaScreenHandle, Task<bool>>> OpenStartedAsync(
      ZibboArenaStartedViewModel model, CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> OpenInfoAsync(ZibboArenaInfoViewModel model,
                                                     CancellationToken token) = 0;
  virtual Task<ZibboArenaScreenHandle> OpenPersonalRewardsAsync(
      ZibboArenaPersonalRewardsViewModel model, CancellationToken token) = 0;
  using RenderResult = std::function<void(ZibboArenaResultViewModel)>;
  // Opens with a loading model first. The returned function draws a later model into the same
  // opening and can be called even if the popup did not open.
  virtual Task<std::pair<ZibboArenaScreenHandle, RenderResult>> OpenResultAsync(
      ZibboArenaResultViewModel loading, ZibboArenaResultPopup::OpenCollect openCollect,
      CancellationToken token) = 0;
};

class LoaderZibboArenaModelPopups final : public IZibboArenaModelPopups {
 public:
  // Throws ArgumentError on a null loader.
  explicit LoaderZibboArenaModelPopups(std::shared_ptr<IZibboArenaPopupLoader> loader);
  int DestroyedCount() const override;
  Task<ZibboArenaScreenHandle> OpenRewardCollectAsync(ZibboArenaRewardCollectViewModel model,
                                                      ZibboArenaScreenHost host,
                                                      CancellationToken token) override;
  Task<std::pair<ZibboArenaScreenHandle, Task<bool>>> OpenStartedAsync(
      ZibboArenaStartedViewModel model, CancellationToken token) override;
  Task<ZibboArenaScreenHandle> OpenInfoAsync(ZibboArenaInfoViewModel model,
                                             CancellationToken token) override;
  Task<ZibboArenaScreenHandle> OpenPersonalRewardsAsync(ZibboArenaPersonalRewardsViewModel model,
                                                        CancellationToken token) override;
  Task<std::pair<ZibboArenaScreenHandle, RenderResult>> OpenResultAsync(
      ZibboArenaResultViewModel loading, ZibboArenaResultPopup::OpenCollect openCollect,
      CancellationToken token) override;

 private:
  // Defined in the source file, so it can be instantiated only there.
  template <class T>
  Task<ZibboArenaScreenHandle> OpenPopupAsync(
      std::function<Task<std::optional<Task<>>>(Ref<T>)> open, CancellationToken token);
  void Remember(const Ref<ZibboArenaPopup>& popup);

  std::shared_ptr<IZibboArenaPopupLoader> _loader;
  // Entries are never removed, which is what lets DestroyedCount find the dead ones.
  List<Ref<ZibboArenaPopup>> _opened;
};

template <class T>
Task<ZibboArenaScreenHandle> ZibboArenaScreenOpener::OpenAsync(
    std::function<Task<Ref<T>>()> load, std::function<Task<std::optional<Task<>>>(Ref<T>)> open,
    CancellationToken token) {
  constexpr auto owner = "ZibboArenaScreenOpener";
  // Used only in the log messages.
  const std::string name = TypeName<T>();
  // A game that is closing opens nothing more, and what it lets go of may fail to open quietly.
  const auto stopped = [&] {
    return token.IsCancelled() || engine::Application::IsQuitRequested();
  };
  // Checked before loading, so a request already cancelled does not cause a load at all.
  if (stopped()) co_return ZibboArenaScreenHandle::NotOpened;
  Ref<T> screen;
  try {
    screen = co_await load();
  } catch (const std::exception& error) {
    // The error is logged only while the game keeps running, but the request ends unopened either
    // way.
    if (!engine::Application::IsQuitRequested())
      Log::Error("{0}: loading {1} failed: {2}", owner, name, error.what());
    co_return ZibboArenaScreenHandle::NotOpened;
  }
  // Checked again because the token may have been cancelled, or the game asked to quit, during the
  // load. The loaded screen is then left unopened.
  if (stopped()) co_return ZibboArenaScreenHandle::NotOpened;
  // A loader that gives null without throwing is reported here, so open never receives an empty
  // reference.
  if (!screen) {
    Log::Error("ZibboArenaScreenOpener: {} could not be loaded.", name);
    co_return ZibboArenaScreenHandle::NotOpened;
  }
  std::optional<Task<>> closed;
  try {
    // From here on the token is not looked at again: a cancel that comes while the screen opens
    // does not stop it.
    closed = co_await open(screen);
  } catch (const std::exception& error) {
    if (!engine::Application::IsQuitRequested())
      Log::Error("{0}: opening {1} failed: {2}", owner, name, error.what());
    co_return ZibboArenaScreenHandle::NotOpened;
  }
  // The handle carries the closing task, so the caller can wait for the screen to close after this
  // task has ended.
  co_return ZibboArenaScreenHandle(closed);
}

}  // namespace pondero
