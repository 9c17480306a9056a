#pragma once

#include <map>

#include "game/core/services/singleton_behaviour.h"
#include "game/core/ui/layout_base.h"
#include "game/core/ui/popup_base.h"
#include "game/core/ui/ui_host.h"

namespace pondero {

DECLARE_ERROR(InvalidCastError, Error);

// The place under the UI manager where one screen is made.
class UIContainer final : public Component {
 public:
  UIControllerId uiControllerId = UIControllerId::None;
  // Read when the screen is first asked for.
  std::string file;
  FIELDS(Component, uiControllerId, file)
};

// Makes each screen on first request and keeps it, and hands the back button to the top one.
class UIManager final : public SingletonBehaviour<UIManager> {
 public:
  OptionalRef<Image> disablerOverlayImage;  // Blocks input while a screen is being made.
  FIELDS(SingletonBehaviour, disablerOverlayImage)

  // The one screen of that class, hidden if it is new. Empty, with the reason logged, if the game
  // has no such screen; fails if its file is faulty.
  template <std::derived_from<UIBase> T>
  static Task<Ref<T>> GetUIAsync() {
    const Ref<UIBase> ui = GetUI(typeid(T));
    if (ui && !ui.As<T>())
      throw InvalidCastError(fmt::format("{} is no {}", ui->Name(), TypeName<T>()));
    co_return ui.As<T>();
  }
  static Ref<UIContainer> GetUIContainer(UIControllerId id);
  const List<Ref<UIContainer>>& UIContainers();

  static IUIHost& Host();
  static Ref<LayoutBase> ActiveLayout();
  static Ref<PopupBase> ActivePopup();

  // The screens that are showing, in the order in which they get the back button: the last first.
  static List<Ref<UIBase>> NavigationStack();
  static void AddToNavigationStack(Ref<UIBase> receiver);
  static void RemoveFromNavigationStack(Ref<UIBase> receiver);
  static int IndexBelowPopupsOnScreen(const List<Ref<UIBase>>& stack);
  static bool CheckIfFocused(Ref<UIBase> receiver);

  // A block ends with its holder at the latest.
  static void BlockBackButton(Ref<Owner> holder);
  static void UnblockBackButton(Ref<Owner> holder);
  static bool IsBackButtonBlocked();

  void OnCreate() override;
  void Update() override;

 private:
  static Ref<UIBase> GetUI(const std::type_info& type);
  Ref<UIBase> Create(const std::type_info& type, const Ref<UIContainer>& container);
  void SetOverlay(bool isOn);

  List<Ref<UIBase>> _navigationStack;
  std::optional<List<Ref<UIContainer>>> _uiContainers;
  std::map<std::type_index, Ref<UIBase>> _loadedControllers;
};

}  // namespace pondero
