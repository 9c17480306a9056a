/*
 * Ties each popup opening to a task, puts localized strings on labels, and follows one service's
 * change event at a time. BeginSession ends the opening before it and starts the next; hiding,
 * disabling and destroying all lead to CompleteSession, so whoever awaits the popup is released on
 * each of those ways out.
 */
#include "game/arena/ui/arena_popup.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/arena/flow/arena_screens.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {

Task<> ZibboArenaPopup::BeginSession() {
  // Must run before emplace replaces the source, or the earlier opening's waiter would never
  // resume.
  CompleteSession();
  _closed.emplace();
  ++SessionId;
  const Task<bool> closed = _closed->GetTask();
  // The task is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
  // while captures would die with this temporary lambda.
  return [](Task<bool> closed) -> Task<> { co_await closed; }(closed);
}

void ZibboArenaPopup::CompleteSession() {
  if (_closed) _closed->TrySetResult(true);
}

void ZibboArenaPopup::OnVisibilityChanged(bool isVisible) {
  PopupBase::OnVisibilityChanged(isVisible);
  if (!isVisible) CompleteSession();
}

void ZibboArenaPopup::OnDisable() {
  PopupBase::OnDisable();
  CompleteSession();
}

void ZibboArenaPopup::OnDestroy() {
  PopupBase::OnDestroy();
  CompleteSession();
}

Task<> ZibboArenaPopup::OpenInfoAsync(Ref<Button> button) {
  button->interactable = false;
  try {
    co_await ZibboArenaScreens::Current()->ShowInfoAsync(ZibboArenaScreenHost::Home, {});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to open the info screen: {1}", OwnerName(), error.what());
  }
  // The button may have been destroyed during the wait. Failures are caught above, so it is
  // enabled again after them too.
  if (button) button->interactable = true;
}

namespace ZibboArenaText {

std::string Resolve(const LocalizedString& text, std::string_view owner,
                    const std::vector<std::string>& arguments) {
  if (text.IsEmpty()) {
    Log::Error("ZibboArenaText requires an assigned LocalizedString for {}.", owner);
    return "";
  }
  return Localization::Format(text.key, arguments, text.localeOverride);
}

void Apply(const Ref<Label>& target, const LocalizedString& text,
           const std::vector<std::string>& arguments) {
  // Resolve serves as a test here: an unassigned or empty text clears the label, and any other is
  // handed on as the LocalizedString itself.
  if (Resolve(text, target->Name(), arguments).empty()) return target->SetText("");
  LocalizeWith(target->GetObject(), text, arguments);
}

void ApplyLines(const Ref<Label>& target, const List<LocalizedString>& texts) {
  List<std::string> lines;
  // Texts that resolve to nothing are skipped, so they leave no blank line.
  for (const LocalizedString& text : texts)
    if (std::string line = Resolve(text, target->Name()); !line.empty())
      lines.push_back(std::move(line));
  if (lines.empty()) return target->SetText("");
  ShowTranslation(target->GetObject(), Join(lines, "\n"));
}

}  // namespace ZibboArenaText

ZibboArenaServiceSubscription::ZibboArenaServiceSubscription(std::function<void()> onChanged)
    : _onChanged(std::move(onChanged)) {
  if (!_onChanged) throw ArgumentError("onChanged");
}

void ZibboArenaServiceSubscription::Attach(const ZibboArenaServicePtr& service) {
  // Comes before the null test, so attaching null just detaches.
  Detach();
  if (!service) return;
  _service = service;
  _subscription = service->Changed().Subscribe([onChanged = _onChanged] { onChanged(); });
}

void ZibboArenaServiceSubscription::Detach() {
  _subscription.Cancel();
  _service.reset();
}

}  // namespace pondero
