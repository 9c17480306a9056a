/*
 * Checks the controls by sending taps, drags, keys and text to canvases built from scene text, and
 * then asking what was clicked, hit or written. Show builds the canvas, hooks up its buttons so
 * that each click adds a name to `_clicks`, and runs a frame, so it comes first in a test. The
 * picking tests change one thing at a time and ask again at the same point, since answers and
 * gathered trees are kept between questions. The text field tests type into a focused field and
 * compare its text and the place of its caret.
 */
#include "engine/input/picking.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_tweening.h"
#include "tests/support/gestures.h"

namespace engine {
namespace {

// The middle of a screen of 1080 by 1920, where a rect without an anchor of its own is centred.
constexpr Vec2 kMiddle{540, 960};

class ControlsTest : public GestureTest {
 protected:
  // Only the buttons there are by now get counted; one added to the canvas later would click
  // unnoticed.
  void Show(const std::string& children) {
    _canvas = Build("{Canvas: , " + children + "}");
    for (const auto& button : _canvas->GetAllInChildren<Button>())
      button->onClick.Subscribe([this, button] { _clicks += button->Name(); });
    Step();
  }
  template <class T>
  Ref<T> The() {
    // Meant for scenes with a single T, as it gives back just one.
    return _canvas->GetInChildren<T>();
  }

  Ref<Object> _canvas;
  std::string _clicks;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhileItAndItsGroupsAllow) {
  Show(
      "/b: {Button: }, /group: {CanvasGroup: , /a: {Button: , /icon: {Image: {takesHits: true}}}}");
  const auto button = _canvas->Find("a")->Get<Button>();
  // The icon takes the hit, and the click goes to the button above it in the tree. `a` covers `b`,
  // being the later sibling.
  Tap(kMiddle);
  button->interactable = false;
  Tap(kMiddle);
  button->interactable = true;
  The<CanvasGroup>()->interactable = false;
  // Switched off, by itself or by its group, `a` still covers `b`, so neither is clicked.
  Tap(kMiddle);
  The<CanvasGroup>()->SetBlocksHits(false);
  // Once the group lets hits through, the same tap reaches `b`.
  Tap(kMiddle);
  EXPECT_EQ(_clicks, "ab");
}

TEST_F(ControlsTest, ALiftedSubtreeIsHitAboveAHigherCanvas) {
  Show("/a: {Rect: , Button: }");
  const auto dim = Build("{Canvas: {order: 100}, Image: {takesHits: true}}");
  EXPECT_EQ(Pick(kMiddle).object, dim);

  // A canvas of its own takes `a` out of the order of its parent canvas, and 101 puts it above the
  // 100 of `dim`.
  const auto lift = _canvas->Find("a")->Add<Canvas>();
  lift->order = 101;
  Tap(kMiddle);
  EXPECT_EQ(_clicks, "a");
  lift->SetEnabled(false);
  // Without its own canvas `a` goes back to the order of the outer one, below `dim`.
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(dim, _canvas->Find("a")));
  lift->SetEnabled(true);
  _canvas->Get<Canvas>()->SetEnabled(false);
  // The lifted canvas is enabled again, but takes no hits while the one it is nested in is off.
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(dim));
}

// The answer at a point is kept while nothing that it rests on changes, and so is asked for
// twice before each change and after it.
TEST_F(ControlsTest, HitsAtOnePointFollowWhatTheyRestOn) {
  Show("/group: {CanvasGroup: , /a: {Rect: {size: [200, 200]}, Image: {takesHits: true}}}");
  const Ref<Object> a = _canvas->Find("a");
  // Just 20 inside the right edge of `a`, which reaches 100 from the middle, so that a rect of
  // half the size misses the point.
  const Vec2 point = kMiddle + Vec2(80, 0);
  const Ref<Camera> camera = Camera::Main();
  const std::tuple<const char*, std::function<void()>, std::function<void()>> changes[] = {
      {"moved", [&] { a->SetX(a->Position().x - 1); }, [&] { a->SetX(a->Position().x + 1); }},
      {"shrunk", [&] { Rect::Of(a)->SetSize({100, 100}); },
       [&] { Rect::Of(a)->SetSize({200, 200}); }},
      {"no longer taking hits", [&] { a->Get<Image>()->SetTakesHits(false); },
       [&] { a->Get<Image>()->SetTakesHits(true); }},
      {"muted by its group", [&] { The<CanvasGroup>()->SetBlocksHits(false); },
       [&] { The<CanvasGroup>()->SetBlocksHits(true); }},
      {"zoomed out", [&] { camera->size *= 2; }, [&] { camera->size /= 2; }},
  };
  for (const auto& [change, make, undo] : changes) {
    for (int ask = 0; ask < 2; ++ask) EXPECT_THAT(PickUi(point), testing::ElementsAre(a)) << change;
    // No frame runs between a change and the question, so a kept answer has to be dropped at once.
    make();
    for (int ask = 0; ask < 2; ++ask) EXPECT_THAT(PickUi(point), testing::IsEmpty()) << change;
    undo();
  }
  EXPECT_THAT(PickUi(point), testing::ElementsAre(a));
}

// What a canvas holds is gathered again only once the tree has changed its shape.
TEST_F(ControlsTest, HitsFollowTheTreeAsItChanges) {
  Show("/a: {Image: {takesHits: true}}, /b: {Image: {takesHits: true}}");
  const Ref<Object> a = _canvas->Find("a"), b = _canvas->Find("b");
  // The topmost comes first, and that is the later sibling.
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(b, a));
  a->SetAsLastSibling();
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(a, b));
  b->Hide();
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(a));
  const Ref<Object> c = Rect::Create("c", a, {100, 100})->GetObject();
  c->Add<Image>()->SetTakesHits(true);
  // A child lies above its parent.
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(c, a));
  a->Get<Image>()->SetEnabled(false);
  // Switching off the image takes `a` itself out of the hits but not its child.
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(c));
  c->SetParent(b);
  // `b` is hidden, and so is what has just moved into it.
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre());
  b->Show();
  Destroy(c);
  Step();
  EXPECT_THAT(PickUi(kMiddle), testing::ElementsAre(b));
}

TEST_F(ControlsTest, AScrollViewClipsTakesDragsFromItsButtonsAndCoasts) {
  Show(R"(/view: {Rect: {size: 400}, ScrollView: ,
            /content: {Rect: {anchor: fill-top, size: 3000}, /a: {Button: }}})");
  const auto view = The<ScrollView>();
  // Outside the view, which reaches only 200 down from the middle. The button is clipped there and
  // must not click.
  Tap(kMiddle + Vec2(0, -300));
  Tap(kMiddle);
  // Begins on the button, but as a drag it scrolls the view and adds no second click.
  Drag(kMiddle, kMiddle + Vec2(0, 150));
  EXPECT_EQ(_clicks, "a");

  const float atRelease = view->Offset();
  EXPECT_NEAR(atRelease, 140, 20);
  Advance(5);
  // The content goes on by itself after the release.
  EXPECT_GT(view->Offset(), atRelease + 100);

  view->SetNormalizedPosition(1);
  Drag(kMiddle, kMiddle + Vec2(0, -150));
  // The content was at its top already, so the drag pulls it past its end, and the next two
  // seconds bring it back to 0.
  EXPECT_LT(view->Offset(), -30);
  Advance(2);
  EXPECT_NEAR(view->Offset(), 0, 0.01);

  Send(input::Wheel{{0, -100}});
  // The wheel stops hard at the other end: 3000 of content less the 400 of the view.
  EXPECT_NEAR(view->Offset(), 2600, 0.01);
}

TEST_F(ControlsTest, ATextFieldEditsWholeCharactersUpToItsLimit) {
  Show("/field: {Rect: {size: [600, 100]}, TextField: 5, /label: {Label: }}");
  const auto field = The<TextField>();
  std::string ended;
  field->onEndEdit.Subscribe([&](const std::string& text) { ended = text; });
  // Not focused yet, so this must leave no trace in the text.
  Send(input::Text{"unheard"});
  Tap(kMiddle);
  Send(input::Text{"<b>\néü!"});
  // The line break is dropped, and "!" would be the sixth character. The limit counts characters,
  // not bytes, of which these five take seven.
  EXPECT_EQ(field->Text(), "<b>éü");
  // The tag is shown as typed; read as markup it would leave fewer characters.
  EXPECT_EQ(field->label->Laid().Characters().Count(), 5);

  Strike(Key::Left);
  // Takes away the whole "é", both of its bytes.
  Strike(Key::Backspace);
  Send(input::Text{"x"});
  Tap({10, 10});
  EXPECT_EQ(ended, "<b>xü");
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(ControlsTest, ATextFieldFiltersTypedCharactersButNotItsOwnText) {
  Show("/field: {Rect: {size: [600, 100]}, TextField: 8, /label: {Label: }}");
  const auto field = The<TextField>();
  std::vector<std::string> refused;
  field->acceptsCharacter = [&](std::string_view character) {
    if (character != "#" && character != "\xC3\xA9") return true;
    refused.emplace_back(character);
    return false;
  };
  field->SetText("#\xC3\xA9");
  Tap(kMiddle);
  // Puts the caret behind the text that was set, so that what is typed follows it.
  Strike(Key::End);
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape before it.
  Send(
      input::Text{"a#\xC3\xA9"
                  "b"});
  EXPECT_EQ(field->Text(),
            "#\xC3\xA9"
            "ab");
  EXPECT_THAT(refused, testing::ElementsAre("#", "\xC3\xA9"));
}

// In an Arabic name the caret stands left of the letter just typed and right of a digit just
// typed, and the arrows move it the way they point, across the digits too.
TEST_F(ControlsTest, ATextFieldOfArabicKeepsItsCaretWhereTheReaderLooks) {
  Show("/field: {Rect: {size: [900, 100]}, TextField: , /label: {Label: }}");
  const auto field = The<TextField>();
  const Ref<Object> caret = field->label->GetObject()->Find("caret");
  const auto caretX = [&] { return caret->LocalPosition().x; };
  const auto letterBox = [&](int index) { return field->label->Laid().Characters()[index].box; };
  Tap(kMiddle);
  Send(input::Text{"سار"});
  Step();
  EXPECT_NEAR(caretX(), letterBox(2).min.x, 0.5) << "left of the last letter";
  Send(input::Text{" 12"});
  Step();
  EXPECT_NEAR(caretX(), letterBox(5).max.x, 0.5) << "right of the last digit";

  Strike(Key::Left);
  Step();
  EXPECT_NEAR(caretX(), letterBox(4).max.x, 0.5) << "between the digits";
  Strike(Key::Right);
  // The first step leaves the digits on their right, and the second crosses the space to the end
  // of the word.
  Strike(Key::Right);
  Send(input::Text{"ة"});
  EXPECT_EQ(field->Text(), "سارة 12") << "right of the digits is before them in Arabic";

  // Home is the start of the text, which is its right end here, so Left then passes the first
  // letter.
  Strike(Key::Home);
  Strike(Key::Left);
  Send(input::Text{"م"});
  EXPECT_EQ(field->Text(), "سمارة 12");
  Strike(Key::Backspace);
  // The first takes away the letter just typed, the second the one before it in the text.
  Strike(Key::Backspace);
  EXPECT_EQ(field->Text(), "ارة 12");
}

TEST_F(ControlsTest, TweensReachRectsAndColours) {
  Show("/a: {Rect: {anchor: top, at: [7, 0]}, Image: {color: red}}");
  const auto image = The<Image>();
  const Color red = image->color;
  UiTweensOf tweens(image);
  tweens.AnchoredMoveY(image->GetRect(), -300, 1);
  tweens.Resize(image->GetRect(), {40, 60}, 1);
  tweens.Fade(image, 0.5f, 1);
  // A little longer than the tweens last, so that the exact ends can be compared.
  Advance(1.1);
  // Only y was moved; the 7 from the scene has to stay.
  EXPECT_EQ(image->GetRect()->AnchoredPosition(), Vec2(7, -300));
  EXPECT_EQ(image->GetRect()->Size(), Vec2(40, 60));
  EXPECT_EQ(image->color, red.WithAlpha(0.5f));
}

}  // namespace
}  // namespace engine
