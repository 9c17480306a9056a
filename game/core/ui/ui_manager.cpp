/*
 * Makes screens on demand, caches them by class and routes the Escape key to the topmost one. A
 * request goes from class to controller id through the host, from id to container, and from the
 * container's file to an instance that later calls get again. Screens join a navigation stack
 * whose end is the top. The active layout, the active popup and the back button holders live in a
 * global record outside the manager.
 */
#include "game/core/ui/ui_manager.h"

#include "engine/base/scope_exit.h"
#include "engine/base/seam.h"
#include "engine/input/input.h"
#include "engine/runtime/window.h"
#include "engine/ui/layout/layout.h"

namespace pondero {

REGISTER_COMPONENT(UIContainer);
REGISTER_COMPONENT(UIManager);

namespace {

// What outlives a reload of the scene.
struct Shared {
  // Adding a screen sets one of these two directly; removing one recomputes both from what is left
  // in the stack.
  Ref<LayoutBase> activeLayout;
  Ref<PopupBase> activePopup;
  List<Ref<Owner>> backButtonHolders;
};

// Searches from the end: Topmost<PopupBase> on layout, popup, layout gives the popup in the
// middle.
template <class T>
Ref<T> Topmost(const List<Ref<UIBase>>& stack) {
  for (int i = stack.Count() - 1; i >= 0; --i) {
    if (const Ref<T> found = stack[i].As<T>()) return found;
  }
  return {};
}

Ref<UIBase> Refuse(std::string_view reason, const std::type_info& type) {
  Log::Error("GetUIAsync() --> {} --> {}", reason, TypeName(type));
  return {};
}

}  // namespace

void UIManager::OnCreate() {
  SingletonBehaviour::OnCreate();
  SetOverlay(false);
  // Each screen's file is read and expanded on a worker meanwhile, so that its first showing,
  // which often comes in the middle of play, only builds it.
  std::vector<std::filesystem::path> files;
  for (const Ref<UIContainer>& container : UIContainers()) {
    if (container && !container->file.empty()) files.emplace_back(container->file);
  }
  Template::PrepareAhead(files);
}

void UIManager::Update() {
  // A press that meets a block, the overlay or a top screen still in transition is dropped, not
  // kept for a later frame.
  if (!Input::KeyWentDown(Key::Escape) || IsBackButtonBlocked()) return;
  if (disablerOverlayImage && disablerOverlayImage->IsEnabled()) return;
  const Ref<UIBase> top = Topmost<UIBase>(_navigationStack);
  if (!top || top->ForegroundDisabler()->IsEnabled()) return;
  top->OnBackButtonSignalReceived();
  Host().PlayBackSound();
}

Ref<UIBase> UIManager::GetUI(const std::type_info& type) {
  const Ref<UIManager> manager = Instance();
  if (!manager) return Refuse("UIManager doesn't exist in current scene!", type);
  const std::optional<UIControllerId> id = Host().TryGetControllerId(type);
  if (!id) return Refuse("UIControllerId isn't registered!", type);
  // An empty entry, such as the one operator[] adds for a class asked for the first time, falls
  // through to Create.
  if (const Ref<UIBase> loaded = manager->_loadedControllers[type]) return loaded;

  const Ref<UIContainer> container = GetUIContainer(*id);
  if (!container) return Refuse("UIContainer cannot be found!", type);
  // A container left at its default id matches None, so having found one does not prove the id
  // valid.
  if (*id == UIControllerId::None) return Refuse("UIControllerId cannot be None!", type);
  return manager->Create(type, container);
}

Ref<UIBase> UIManager::Create(const std::type_info& type, const Ref<UIContainer>& container) {
  SetOverlay(true);
  // Lowers the overlay on the early return below too, and when loading the file throws.
  const ScopeExit release([this] { SetOverlay(false); });
  // Stays hidden until its UIBase is found, so an object without one is destroyed before Show is
  // reached.
  const Ref<Object> object = Template::Load(container->file).InstantiateHidden(container);
  const Ref<UIBase> ui = object->Get<UIBase>();
  if (!ui) {
    DestroyNow(object);
    Log::Error("GetUIAsync() --> No UI element found that type of {}", TypeName(type));
    return {};
  }
  // Stored before its hooks run, in case one of them asks for it.
  _loadedControllers[type] = ui;
  object->Show();
  // Its pictures are rasterised beside the game while it comes in, as it looks once it is in.
  if (object->IsActiveInHierarchy()) {
    RebuildLayout(object);
    Window::RasterizeAhead(*object);
  }
  return ui;
}

void UIManager::SetOverlay(bool isOn) {
  if (disablerOverlayImage) disablerOverlayImage->SetEnabled(isOn);
}

const List<Ref<UIContainer>>& UIManager::UIContainers() {
  // The list is built once. Containers from the scene come first and the host's rows after them,
  // so GetUIContainer, which takes the first match, prefers a scene container to a row with the
  // same id.
  if (_uiContainers) return *_uiContainers;
  _uiContainers = GetAllInChildren<UIContainer>();
  for (const ScreenEntry& screen : Host().Screens()) {
    const auto container =
        Object::Create(EnumName(screen.id) + "Container", this)->Add<UIContainer>();
    container->uiControllerId = screen.id;
    container->file = screen.file;
    _uiContainers->push_back(container);
  }
  return *_uiContainers;
}

Ref<UIContainer> UIManager::GetUIContainer(UIControllerId id) {
  // A manager must exist by now; GetUI checks that before it calls this.
  for (const Ref<UIContainer>& container : Instance()->UIContainers()) {
    if (container && container->uiControllerId == id) return container;
  }
  return {};
}

IUIHost& UIManager::Host() { return Seam<IUIHost>(); }
Ref<LayoutBase> UIManager::ActiveLayout() { return Global<Shared>().activeLayout; }
Ref<PopupBase> UIManager::ActivePopup() { return Global<Shared>().activePopup; }

List<Ref<UIBase>> UIManager::NavigationStack() {
  if (!HasInstance()) return {};
  List<Ref<UIBase>>& stack = Instance()->_navigationStack;
  std::erase_if(stack, [](const Ref<UIBase>& ui) { return !ui; });
  return stack;
}

void UIManager::AddToNavigationStack(Ref<UIBase> receiver) {
  if (!HasInstance()) return;
  List<Ref<UIBase>>& stack = Instance()->_navigationStack;
  // Taking the receiver out first makes a repeated call move it instead of listing it twice. It
  // has to precede the index below, which would otherwise be computed on the old order.
  std::erase_if(stack, [&](const Ref<UIBase>& ui) { return !ui || ui == receiver; });
  if (const Ref<LayoutBase> layout = receiver.As<LayoutBase>()) {
    // A layout goes under the visible popups at the top: with a layout and then two showing
    // popups, the index is 1, and the last popup keeps the back button.
    stack.insert(stack.begin() + IndexBelowPopupsOnScreen(stack), receiver);
    Global<Shared>().activeLayout = layout;
  } else {
    stack.push_back(receiver);
    if (const Ref<PopupBase> popup = receiver.As<PopupBase>()) Global<Shared>().activePopup = popup;
  }
  // Of two canvases of one order, the one that came last is drawn on top.
  if (const Ref<UIContainer> container = receiver->GetInParent<UIContainer>())
    container->SetAsLastSibling();
}

void UIManager::RemoveFromNavigationStack(Ref<UIBase> receiver) {
  if (!HasInstance()) return;
  List<Ref<UIBase>>& stack = Instance()->_navigationStack;
  // A receiver that was not in the stack leaves the active layout and popup as they are.
  if (!stack.Remove(receiver)) return;
  Global<Shared>().activeLayout = Topmost<LayoutBase>(stack);
  Global<Shared>().activePopup = Topmost<PopupBase>(stack);
}

// The walk down stops at the first entry that is no popup or is not active. For popup, layout,
// popup, all showing, the result is 2: the lower popup is not reached.
int UIManager::IndexBelowPopupsOnScreen(const List<Ref<UIBase>>& stack) {
  int index = stack.Count();
  while (index > 0 && stack[index - 1].As<PopupBase>() && stack[index - 1]->IsActiveInHierarchy())
    --index;
  return index;
}

bool UIManager::CheckIfFocused(Ref<UIBase> receiver) {
  // The receiver is tested first because an empty stack yields an empty top, which would equal an
  // empty receiver.
  return receiver && Topmost<UIBase>(NavigationStack()) == receiver;
}

void UIManager::BlockBackButton(Ref<Owner> holder) {
  // Replaces an earlier hold by the same holder, so holds do not add up: two blocks by one holder
  // end with one unblock.
  UnblockBackButton(holder);
  Global<Shared>().backButtonHolders.push_back(std::move(holder));
}

void UIManager::UnblockBackButton(Ref<Owner> holder) {
  std::erase_if(Global<Shared>().backButtonHolders,
                [&](const Ref<Owner>& held) { return !held || held == holder; });
}

bool UIManager::IsBackButtonBlocked() {
  // A holder that is gone but not yet erased tests as empty and no longer blocks.
  return std::ranges::any_of(Global<Shared>().backButtonHolders,
                             [](const Ref<Owner>& holder) { return static_cast<bool>(holder); });
}

}  // namespace pondero
