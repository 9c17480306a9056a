#include "platform/local/stand_in_card.h"

#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "platform/local/stand_in_texts.h"

namespace platform {

using namespace engine;  // NOLINT(google-build-using-namespace)

namespace {

constexpr float kPopInSeconds = 0.15f;
constexpr float kDoubleClickSeconds = 0.35f;
// How long after a card has closed by itself a press may still have been meant for it.
constexpr float kLateClickSeconds = 0.5f;

bool IsTopCard(const StandInCard& card) { return FindAllComponents<StandInCard>().back() == &card; }

// Read once: a card comes up at each interstitial, between stages, and reading its file again took
// some 0.5 ms of that frame.
struct CardTemplate {
  Template card = Template::Load("content/stand_ins/card");
};

// Takes every hit, unseen, in the place of a card that closed by itself: for a moment, and until no
// finger is down, so that a press aimed at the card does not land on what lay beneath it.
class LateClickGuard final : public Component {
 public:
  void Update() override {
    _age += Time::UnscaledDelta();
    if (_age >= kLateClickSeconds && Input::Touches().empty()) Destroy(GetObject());
  }

 private:
  float _age = 0;
};

}  // namespace

Ref<StandInCard> StandInCard::Open(Content content) {
  const Ref<StandInCard> card =
      Global<CardTemplate>().card.Instantiate(PersistentScene())->Get<StandInCard>();
  card->_content = std::move(content);
  card->_openedInFrame = Time::Frame();
  card->Fill();
  return card;
}

void StandInCard::Notify(std::string title, std::string text) {
  Open({.title = std::move(title),
        .text = std::move(text),
        .choices = {{"ok", StandInText("stand_in.ok")}}});
}

void StandInCard::Fill() {
  title->SetPlainText(_content.title);
  text->SetPlainText(_content.text);
  footnote->SetPlainText(_content.footnote);
  footnote->SetActive(!_content.footnote.empty());
  picture->image = Picture::Load(_content.picture);
  timer->SetActive(_content.seconds.has_value());
  field->GetObject()->SetActive(_content.field.has_value());
  if (_content.field) {
    field->placeholder->GetInChildren<Label>()->SetPlainText(*_content.field);
    field->Focus();
  }
  for (int index = 0; index < std::ssize(_content.choices); ++index) AddChoice(index);
  RefreshChoices();
  On(field->onValueChanged, [this](const std::string&) { RefreshChoices(); });
  On(backdrop->Get<Button>()->onClick, [this] {
    if (_content.closesOnAnyClick) Close(kDismissed);
  });

  // The second half of the double click that opened the card must not answer it.
  const Ref<CanvasGroup> group = choices->GetOrAdd<CanvasGroup>();
  group->SetBlocksHits(_content.closesOnAnyClick);
  WaitAndDoRealtime(kDoubleClickSeconds, [group] { group->SetBlocksHits(true); });
}

void StandInCard::AddChoice(int index) {
  const auto& [name, label, color, needsField] = _content.choices[index];
  const Ref<Object> button = choice.Instantiate(choices);
  button->SetName(name);
  button->Get<Image>()->image = Picture::Load("content/ui/frames#button_" + color);
  button->Get<Button>()->disabledImage = Picture::Load("content/ui/frames#button_grey");
  button->GetInChildren<Label>()->SetPlainText(label);
  On(button->Get<Button>()->onClick, [this, index] { Close(index); });
  _buttons.push_back(button->Get<Button>());
}

void StandInCard::RefreshChoices() {
  const bool typed = !Trim(FieldText()).empty();
  for (size_t index = 0; index < _buttons.size(); ++index) {
    if (_content.choices[index].needsField) _buttons[index]->interactable = typed;
  }
}

std::string StandInCard::FieldText() const { return field->Text(); }

void StandInCard::Update() {
  if (Time::Frame() == _openedInFrame) return;
  _age += Time::UnscaledDelta();
  text->Parent()->SetScale(Lerp(0.9f, 1.f, Clamp01(_age / kPopInSeconds)));

  if (IsTopCard(*this) && Input::ConsumeKey(Key::Escape) && _content.closesOnEscape) {
    return Close(kDismissed);
  }
  // The line is all there is to type into: a press beside it, as on a choice not yet open, leaves
  // the keyboard with it.
  if (_content.field && !field->IsFocused()) field->Focus();
  if (!_content.seconds) return;
  if (_age >= *_content.seconds) return Close(kTimeUp);
  progress->fill = _age / *_content.seconds;
}

void StandInCard::Close(int result) {
  if (result == kTimeUp) {
    LeaveGuard();
  } else {
    Hide();
    Destroy(GetObject());
  }
  onClosed(result);
}

// The card goes, and its backdrop stays behind as the guard, under a name of its own.
void StandInCard::LeaveGuard() {
  const Ref<Object> object = GetObject();
  object->SetName("LateClickGuard");
  for (const Ref<Object>& child : object->Children()) {
    if (child != backdrop) child->Hide();
  }
  backdrop->Get<Image>()->color = Color::Clear();
  backdrop->Get<Button>()->interactable = false;
  object->Add<LateClickGuard>();
  DestroyComponent(this);
}

REGISTER_COMPONENT(StandInCard);

}  // namespace platform
