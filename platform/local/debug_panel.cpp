/*
 * Runs a console window with tabs of options and a view of recent log lines. AddOption finds or
 * makes the page of the option's category, then adds the control that fits its type. Log lines
 * reach Hear on the thread that logs and wait in a bounded queue under a mutex, until Update takes
 * them on a frame when the window is open. Tabs, pages and _categories run in parallel, so one
 * index must mean the same category in all three.
 */
#include "platform/local/debug_panel.h"

#include <fmt/ranges.h>

#include "engine/base/strings.h"
#include "engine/text/markup.h"
#include "engine/ui/text_field.h"

namespace platform {

using namespace engine;  // NOLINT(google-build-using-namespace)

REGISTER_COMPONENT(DebugPanel);

namespace {

constexpr Color kIdleTab{0.6f, 0.6f, 0.7f};

Ref<Object> MakeLabelled(const Template& kind, const Ref<Object>& parent, std::string_view text) {
  const Ref<Object> made = kind.Instantiate(parent);
  made->SetName(std::string(text));
  made->GetInChildren<Label>(Inactive::Include)->SetPlainText(text);
  return made;
}

std::string_view ColorOf(LogLevel level) {
  if (level < LogLevel::Warning) return "white";
  return level == LogLevel::Warning ? "yellow" : "#FF8A80";
}

}  // namespace

void DebugPanel::OnCreate() {
  // From here on lines are gathered even while the window is closed.
  _listener.emplace(std::bind_front(&DebugPanel::Hear, this));
  On(closeConsole->onClick, [this] { window->Hide(); });
}

void DebugPanel::AddOption(DebugOption option) {
  const Ref<Object> parent = PageOf(option.category);
  std::visit([&](auto control) { AddControl(parent, option.name, control); }, option.control);
}

Ref<Object> DebugPanel::PageOf(const std::string& category) {
  if (!_categories.Contains(category)) {
    // The label shows the whole category, but the object is named after the part behind the last
    // slash: "Ads/Banner" gives "Banner". Without a slash, rfind returns npos, and adding 1 wraps
    // to 0, which keeps the whole text.
    const Ref<Object> made = MakeLabelled(tab, tabs, category);
    // A slash would make the name a path.
    made->SetName(std::string(Trim(category.substr(category.rfind('/') + 1))));
    // Captured before the category is added, so the count is the index it is about to get.
    On(made->Get<Button>()->onClick, [this, index = _categories.Count()] { SelectPage(index); });
    _categories.push_back(category);
    page.Instantiate(pages);
    // Returns to the first tab, which also hides the page just made unless it is the first.
    SelectPage(0);
  }
  return pages->Child(_categories.IndexOf(category));
}

void DebugPanel::SelectPage(int index) {
  for (int i = 0; i < _categories.Count(); ++i) {
    pages->Child(i)->SetActive(i == index);
    tabs->Child(i)->Get<Image>()->color = i == index ? Color::White() : kIdleTab;
  }
}

void DebugPanel::AddControl(const Ref<Object>& parent, const std::string& name,
                            DebugOption::Button press) {
  On(MakeLabelled(button, parent, name)->Get<Button>()->onClick, std::move(press));
}

void DebugPanel::AddControl(const Ref<Object>& parent, const std::string& name,
                            DebugOption::Value<int> number) {
  AddControl(
      parent, name,
      DebugOption::Value<std::string>{.get = [number] { return std::to_string(number.get()); },
                                      .set =
                                          [number](const std::string& typed) {
                                            // Text that does not parse leaves the number as it
                                            // was, and the end of the edit puts the current value
                                            // back in the field.
                                            if (const std::optional<int> value = ParseInt(typed))
                                              number.set(*value);
                                          }});
}

void DebugPanel::AddControl(const Ref<Object>& parent, const std::string& name,
                            DebugOption::Value<std::string> text) {
  const auto input = MakeLabelled(field, parent, name)->GetInChildren<TextField>(Inactive::Include);
  input->SetText(text.get());
  On(input->onValueChanged, text.set);
  // Shows what the option has made of it.
  On(input->onEndEdit, [input, text] { input->SetText(text.get()); });
}

void DebugPanel::Update() {
  // Has to come before the return below, as this key is what opens a closed window.
  if (Input::ConsumeKey(Key::F1)) window->SetActive(!window->IsActiveSelf());
  // Escape is consumed only while the window is open; otherwise it is left for others.
  if (window->IsActiveSelf() && Input::ConsumeKey(Key::Escape)) window->Hide();
  // New lines stay flagged while the window is closed, so they appear on the first frame after it
  // opens.
  if (!window->IsActiveSelf()) return;
  if (std::optional<std::string> text = TakeNewLog()) {
    logText->SetText(std::move(*text));
    // The layout must take in the new text before the largest offset is read, or the view would
    // stop short of the last line.
    RebuildLayout(log);
    log->SetOffset(log->MaxOffset());
  }
}

void DebugPanel::Hear(LogLevel level, std::string_view message) {
  const std::scoped_lock lock(_logMutex);
  // The message is cut before it is escaped, so the cut cannot split an escape. Escaping keeps
  // markup inside a message from being taken for tags.
  _logLines.push_back(fmt::format("<color={}>{}</color>", ColorOf(level),
                                  EscapeMarkup(Trim(message.substr(0, kLogLineLength)))));
  // One line in, at most one out: the 81st drops the oldest.
  if (_logLines.size() > kLogLines) _logLines.pop_front();
  _hasNewLines = true;
}

std::optional<std::string> DebugPanel::TakeNewLog() {
  const std::scoped_lock lock(_logMutex);
  // The flag is read and cleared under the lock that Hear sets it under, so no line slips between
  // the check and the copy.
  if (!std::exchange(_hasNewLines, false)) return std::nullopt;
  return fmt::to_string(fmt::join(_logLines, "\n"));
}

}  // namespace platform
