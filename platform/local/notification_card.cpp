/*
 * Shows small cards in one shared column and fades each in and out on unscaled time, so that a
 * paused or slowed game does not hold them up.
 */
#include "platform/local/notification_card.h"

#include <algorithm>

#include "engine/base/global.h"
#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

namespace platform {

using namespace engine;  // NOLINT(google-build-using-namespace)

namespace {

// The column that the cards stack in, made with the first of them.
struct CardStack {
  Template card = Template::Load("content/stand_ins/notification");
  Ref<Object> column;
};

}  // namespace

REGISTER_COMPONENT(NotificationCard);

void NotificationCard::Show(const std::string& title, const std::string& text) {
  CardStack& stack = Global<CardStack>();
  if (!stack.column) {
    stack.column = Template::Load("content/stand_ins/notifications").Instantiate(PersistentScene());
  }
  const Ref<NotificationCard> card =
      stack.card.Instantiate(stack.column->Find("cards"))->Get<NotificationCard>();
  card->title->SetPlainText(title);
  card->title->SetActive(!title.empty());
  card->text->SetPlainText(text);
}

void NotificationCard::Update() {
  _age += Time::UnscaledDelta();
  // The nearer of start and end sets the alpha: at 0.2 s and at 4.8 s it is 0.2 / 0.4 = 0.5, and
  // from 0.4 s to 4.6 s it is clamped to 1.
  GetOrAdd<CanvasGroup>()->alpha = Clamp01(std::min(_age, kSeconds - _age) / kFadeSeconds);
  if (_age >= kSeconds) Destroy(GetObject());
}

}  // namespace platform
