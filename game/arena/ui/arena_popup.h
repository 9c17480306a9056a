#pragma once

#include <optional>

#include "engine/async/task_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/arena/model/arena_service.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/libs/prelude.h"

namespace pondero {

// The base of the arena's popups: each opening is numbered, and its task completes when that
// opening ends, however it ends.
class ZibboArenaPopup : public PopupBase {
 public:
  FIELDS(PopupBase)

  int SessionId = 0;
  bool IsOpen() const { return IsVisible(); }
  Task<> BeginSession();
  void CompleteSession();
  // From an info button inside a popup: opens the arena's info screen over it.
  Task<> OpenInfoAsync(Ref<Button> button);

  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnVisibilityChanged(bool isVisible) override;
  // The screen's own name, for its log lines.
  virtual std::string_view OwnerName() const = 0;

 private:
  std::optional<TaskSource<bool>> _closed;
};

// Texts of the arena's screens, set on their scene objects.
namespace ZibboArenaText {
std::string Resolve(const LocalizedString& text, std::string_view owner,
                    const std::vector<std::string>& arguments = {});
void Apply(const Ref<Label>& target, const LocalizedString& text,
           const std::vector<std::string>& arguments = {});
void ApplyLines(const Ref<Label>& target, const List<LocalizedString>& texts);
}  // namespace ZibboArenaText

// Keeps one subscription to the change event of whichever arena service is current.
class ZibboArenaServiceSubscription {
 public:
  explicit ZibboArenaServiceSubscription(std::function<void()> onChanged);
  ~ZibboArenaServiceSubscription() { Detach(); }
  void Attach(const ZibboArenaServicePtr& service);
  void Detach();

 private:
  std::function<void()> _onChanged;
  ZibboArenaServicePtr _service;
  Subscription _subscription;
};

}  // namespace pondero
