/*
 * Script commands that check or show what is on the screen and in the log. The expectations poll a
 * condition through the player until it holds or the time is up, then look again to say in the
 * Failure what was there instead. Texts, counts and the printed tree come from recursive walks
 * over the scene's objects, and these walks do not descend into hidden ones. The tree and the
 * screenshot are for a person to look at and expect nothing of the content.
 */
#include "engine/base/strings.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene.h"
#include "engine/text/world_text.h"
#include "engine/ui/label.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

// An expectation allows for a screen that is still on its way in or out.
constexpr double kExpectSeconds = 2;
constexpr double kWaitSeconds = 60;
constexpr int kScreenshotWidth = 540;
constexpr int kWidestScreenshot = 2160;

// Serves both directions: the wait ends once the target's being shown equals what was asked for.
void AwaitVisibility(Player& player, const Arguments& arguments, double seconds) {
  const bool shown = arguments[0] == "shown";
  const Target target(arguments[1]);
  // An absent target passes as hidden at once, so a misspelt name would pass too. The note brings
  // that to light without failing the script.
  if (!shown && !target.Find() && !ComponentType::Find(arguments[1]))
    player.Note("nothing is called that at the moment, which counts as hidden");
  if (player.WaitUntil([&] { return target.IsShown() == shown; }, seconds)) return;
  // When "hidden" was wanted, a failed wait means the target was still shown, so Find is relied on
  // to give an object whose path can be named.
  throw Failure(
      fmt::format("expected it to be {} within {} s, but {}", arguments[0], seconds,
                  shown ? target.DescribeAbsence() : target.Find()->Path() + " is shown"));
}

// A Label is asked before a WorldText. No value means that the object has neither, which differs
// from a text that is empty.
std::optional<std::string> OwnText(const Ref<Object>& object) {
  if (const Ref<Label> label = object->Get<Label>()) return label->Text();
  if (const Ref<WorldText> text = object->Get<WorldText>()) return text->Text();
  return {};
}

// Parents come before their children. An inactive object ends its whole branch, and a null one
// adds nothing, so an absent target simply leaves the list empty.
void GatherTexts(const Ref<Object>& object, std::vector<std::string>& texts) {
  if (!object || !object->IsActiveInHierarchy()) return;
  if (const auto text = OwnText(object)) texts.push_back(*text);
  for (const Ref<Object>& child : object->Children()) GatherTexts(child, texts);
}

void ExpectText(Player& player, const Arguments& arguments) {
  const Target target(arguments[0]);
  std::vector<std::string> texts;
  const auto reads = [&] {
    // Each poll starts afresh; otherwise a text seen in an earlier frame could still satisfy the
    // check. After a timeout the list holds what the last poll read, for the message.
    texts.clear();
    GatherTexts(target.Find(), texts);
    // One text must equal the wanted one in full: "Play" is not found in "Play again".
    return std::ranges::count(texts, arguments[1]) > 0;
  };
  if (player.WaitUntil(reads, kExpectSeconds)) return;
  if (!target.IsShown()) throw Failure(target.DescribeAbsence());
  throw Failure(fmt::format("expected '{}', but it reads '{}'", arguments[1], Join(texts, "', '")));
}

// Counts the object itself and everything below it, so a shown "star" with two shown "star"
// children makes 3. Hiding the parent makes it 0.
int CountShown(const Ref<Object>& object, std::string_view name) {
  if (!object || !object->IsActiveInHierarchy()) return 0;
  int count = object->Name() == name ? 1 : 0;
  for (const Ref<Object>& child : object->Children()) count += CountShown(child, name);
  return count;
}

void ExpectCount(Player& player, const Arguments& arguments) {
  const int wanted = arguments.Integer(0, 0);
  int count = 0;
  const auto counted = [&] {
    count = 0;
    for (const auto& root : SceneRoots()) count += CountShown(root.get(), arguments[1]);
    // The number must match exactly, so expecting 0 checks that nothing of that name is shown.
    return count == wanted;
  };
  if (player.WaitUntil(counted, kExpectSeconds)) return;
  throw Failure(fmt::format("expected {} shown, but there are {}", wanted, count));
}

void ExpectLog(Player& player, const Arguments& arguments) {
  if (player.WaitUntil([&] { return player.Faults().Heard(arguments[0]); }, kExpectSeconds)) return;
  throw Failure(fmt::format("no line of the log holds '{}'", arguments[0]));
}

// The log, since the script began, has held no such line; it is asked now, without waiting.
void ExpectNoLog(Player& player, const Arguments& arguments) {
  if (player.Faults().Heard(arguments[0]))
    throw Failure(fmt::format("a line of the log holds '{}'", arguments[0]));
}

void PrintTree(const Ref<Object>& object, int depth) {
  std::string line = std::string(2 * static_cast<size_t>(depth), ' ') + object->Name();
  // The object's own flag decides here, not its parents'. A hidden object gets its line, but its
  // components and children are left out.
  if (!object->IsActiveSelf()) return fmt::print("{} (hidden)\n", line);
  line += fmt::format("  {:.2f},{:.2f} ", object->Position().x, object->Position().y);
  for (const auto& component : object->Components()) {
    if (component->Type().name == "Rect") continue;
    line += fmt::format(" {}{}", component->Type().name, component->IsEnabled() ? "" : "(off)");
  }
  // Line breaks become spaces so that each object keeps to one line of the output.
  if (const auto text = OwnText(object))
    line += fmt::format(" \"{}\"", ReplaceAll(*text, "\n", " "));
  fmt::print("{}\n", line);
  for (const Ref<Object>& child : object->Children()) PrintTree(child, depth + 1);
}

void Tree(Player&, const Arguments& arguments) {
  if (arguments.Count() == 0) {
    for (const auto& root : SceneRoots()) PrintTree(root.get(), 0);
    return;
  }
  const Target target(arguments[0]);
  if (!target.Find()) throw Failure(target.DescribeAbsence());
  PrintTree(target.Find(), 0);
}

// Once the window has been given a size, the whole of it, at that size unless told.
void TakeScreenshot(Player& player, const Arguments& arguments) {
  const std::optional<Vec2> window = player.WindowSize();
  // Without a width, a window 1280 wide gives a picture of 1280, and no set window gives 540. The
  // range check below applies to these defaults as well.
  const int width = arguments.Integer(1, window ? RoundToInt(window->x) : kScreenshotWidth);
  if (width < 1 || width > kWidestScreenshot)
    throw Failure(fmt::format("the width must be from 1 to {}", kWidestScreenshot));
  const std::filesystem::path file = player.ShotPath(arguments[0]);
  // The folders are made first, so FILE may lie in one that does not exist yet.
  std::filesystem::create_directories(file.parent_path());
  (window ? WindowScreenshot(width) : Screenshot(width)).SavePng(file);
}

// Both visibility commands share one handler and differ only in patience: 2 s to expect, 60 s to
// wait.
const CommandTable kSight{
    {"expect shown|hidden T",
     [](Player& player, const Arguments& arguments) {
       AwaitVisibility(player, arguments, kExpectSeconds);
     }},
    {"wait until shown|hidden T",
     [](Player& player, const Arguments& arguments) {
       AwaitVisibility(player, arguments, kWaitSeconds);
     }},
    {"expect text T TEXT", ExpectText},
    {"expect log TEXT", ExpectLog},
    {"expect no log TEXT", ExpectNoLog},
    {"expect count N NAME", ExpectCount},
    {"tree [T]", Tree},
    {"screenshot FILE [N]", TakeScreenshot},
};

}  // namespace
}  // namespace pondero::play
