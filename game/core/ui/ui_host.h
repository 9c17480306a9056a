#pragma once

#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/base/list.h"
#include "engine/base/ref.h"
#include "game/core/ui/ui_controller_id.h"
#include "game/libs/prelude.h"

namespace pondero {

// One row of the screen table.
struct ScreenEntry {
  std::type_index type;
  UIControllerId id;
  std::string file;

  // The screen of class T is described by content/screens/NAME.yaml.
  template <class T>
  static ScreenEntry Of(UIControllerId id, const std::string& name) {
    return {typeid(T), id, "content/screens/" + name};
  }
};

// What the UI manager needs of the game.
class IUIHost {
 public:
  virtual ~IUIHost() = default;
  virtual std::optional<UIControllerId> TryGetControllerId(std::type_index) const { return {}; }
  // The screens that get a container without the scene naming them.
  virtual List<ScreenEntry> Screens() const { return {}; }
  virtual void PlayPopupOpenSound() {}
  virtual void PlayBackSound() {}
  virtual void HoldGamePause(Ref<Owner> /*holder*/) {}
  virtual void ReleaseGamePause(Ref<Owner> /*holder*/) {}
};

class PonderoUIHost final : public IUIHost {
 public:
  // Becomes the UI manager's host. The task overlay and the screen cover need no row.
  static void Register(List<ScreenEntry> screens);

  explicit PonderoUIHost(List<ScreenEntry> screens);

  const std::map<std::type_index, UIControllerId>& ControllerIds() const { return _controllerIds; }
  std::optional<UIControllerId> TryGetControllerId(std::type_index type) const override;
  List<ScreenEntry> Screens() const override { return _screens; }
  void PlayPopupOpenSound() override;
  void PlayBackSound() override;
  void HoldGamePause(Ref<Owner> holder) override;
  void ReleaseGamePause(Ref<Owner> holder) override;

 private:
  List<ScreenEntry> _screens;
  std::map<std::type_index, UIControllerId> _controllerIds;
};

}  // namespace pondero
