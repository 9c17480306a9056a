/*
 * Turns a set of holders into one time scale: 0 while at least one hold is in effect, the earlier
 * scale again once the last has gone. Being listed and being in effect are separate things. Hold
 * lists a holder and, for a scene item, sees that a watcher sits on its object; the watcher then
 * switches the effect through Resume and Suspend while the holder stays listed. Release ends both.
 */
#include "game/core/pause/game_pause.h"

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/application.h"
#include "engine/scene/component.h"
#include "game/core/pause/shared_bool.h"

namespace pondero {
namespace {

struct State {
  // SharedBool calls this after changing its callers, so `effective` already reads the new state
  // here.
  SharedBool<Ref<Owner>> effective{
      true, [this](bool, const Ref<Owner>&) { Time::SetScale(effective ? 0 : resumeTimeScale); }};
  List<Ref<Owner>> inScene;  // Objects and components.
  List<Ref<Owner>> plain;
  float resumeTimeScale = 1;

  void StartEffect(const Ref<Owner>& holder) {
    // Read only before the first hold takes effect. With a scale of 0.5, a second holder would
    // otherwise save the 0 set by the first, and time would stay stopped after both had left.
    if (!effective) resumeTimeScale = Time::Scale();
    effective.SetState(true, holder);
  }

  void End(Ref<Owner> holder) {
    inScene.Remove(holder);
    plain.Remove(holder);
    effective.SetState(false, holder);
  }

  void DropDestroyedHolders() {
    // The braces copy both lists, so End can remove from the originals without upsetting these
    // loops.
    for (const List<Ref<Owner>>& holders : {inScene, plain}) {
      for (const Ref<Owner>& holder : holders) {
        if (!holder) End(holder);
      }
    }
  }
};

// Holds the pause for as long as the application is paused.
struct AwayHold : Owner {
  bool isFollowing = false;

  void Follow(bool isAway) { isAway ? GamePause::Hold(this) : GamePause::Release(this); }
};

}  // namespace

// Sits on a holder's object, and makes the hold follow the object's being shown.
class GamePauseHoldWatcher : public Component {
 public:
  static void Watch(const Ref<SceneItem>& holder) {
    for (const auto& watcher : holder->GetAll<GamePauseHoldWatcher>()) {
      if (watcher->_holder == holder) return;
    }
    holder->Add<GamePauseHoldWatcher>()->_holder = holder;
  }

  void OnEnable() override { Follow(GamePause::Resume); }
  void OnDisable() override { Follow(GamePause::Suspend); }
  void OnDestroy() override { GamePause::Release(std::exchange(_holder, {})); }

 private:
  void Follow(void (*change)(const Ref<Owner>&)) {
    if (_holder) {
      change(_holder);
    } else {
      // The holder is gone though its object is not; Release also sweeps out destroyed holders.
      GamePause::Release(std::exchange(_holder, {}));
    }
  }

  Ref<Owner> _holder;
};

void GamePause::Hold(Ref<Owner> holder) {
  if (!holder) return;
  State& state = Global<State>();
  state.DropDestroyedHolders();
  const Ref<SceneItem> item = holder.As<SceneItem>();
  List<Ref<Owner>>& holders = item ? state.inScene : state.plain;
  if (holders.Contains(holder)) return;
  holders.push_back(holder);
  if (item) GamePauseHoldWatcher::Watch(item);
  // A hidden item is only listed for now. Its watcher starts the effect when the object is
  // enabled.
  if (!item || item->IsActiveInHierarchy()) state.StartEffect(holder);
}

void GamePause::Release(Ref<Owner> holder) {
  Global<State>().End(holder);
  Global<State>().DropDestroyedHolders();
}

void GamePause::Resume(const Ref<Owner>& holder) {
  // A watcher outlives a release, so enabling its object must not bring back a hold that is no
  // longer listed.
  if (Global<State>().inScene.Contains(holder)) Global<State>().StartEffect(holder);
}

void GamePause::Suspend(const Ref<Owner>& holder) {
  Global<State>().effective.SetState(false, holder);
}

void GamePause::HoldWhileAway() {
  AwayHold& away = Global<AwayHold>();
  if (std::exchange(away.isFollowing, true)) return;
  away.On(Application::OnPauseChanged(), [&away](bool isAway) { away.Follow(isAway); });
  // The event reports changes only, so an application that is already paused has to be picked up
  // here.
  away.Follow(Application::IsPaused());
}

bool GamePause::IsHeld() { return Global<State>().effective; }
bool GamePause::IsPaused() { return Time::Scale() == 0; }
float GamePause::TimeScale() { return Time::Scale(); }

List<GamePause::HolderInfo> GamePause::Holders() {
  State& state = Global<State>();
  // Both loops dereference the holders, so destroyed ones must go first.
  state.DropDestroyedHolders();
  List<HolderInfo> holders;
  for (const Ref<Owner>& holder : state.inScene) {
    const SceneItem& item = *holder.As<SceneItem>();
    holders.push_back({TypeName(typeid(item)) + " on " + item.Name(), item.IsActiveInHierarchy()});
  }
  for (const Ref<Owner>& holder : state.plain) {
    const Owner& owner = *holder;
    holders.push_back({TypeName(typeid(owner)), true});
  }
  return holders;
}

}  // namespace pondero
