/*
 * Checks how script text becomes lines of words, and how Bind matches a line to its command's
 * arguments. Faults from either step must name the line, so the last test runs both together.
 */
#include "tools/play/script.h"

#include <gmock/gmock.h>

#include "tools/play/command.h"

namespace pondero::play {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(PlayScriptTest, SplitsWordsAndKeepsLineNumbers) {
  const Script script =
      ParseScript("# a comment\n\n  type \"a # b\" '' # more\r\nremote k {\"a\":\"#\"}", "s");
  ASSERT_EQ(script.size(), 2);
  EXPECT_THAT(script[0].words, ElementsAre("type", "a # b", ""));
  EXPECT_EQ(script[1].Describe(), "s:4: remote k {\"a\":\"#\"}");
}

TEST(PlayScriptTest, BindsArgumentsAndChoicesButNotKeywords) {
  // `until` selects the form of the command and takes no place among the arguments, so `hidden`
  // has index 0.
  const Call call = Bind(ParseScript("wait until hidden door", "s")[0]);
  EXPECT_EQ(call.arguments[0], "hidden");
  EXPECT_EQ(call.arguments[1], "door");
  EXPECT_EQ(Bind(ParseScript("clock +90", "s")[0]).arguments.Number(0), 90);
  // The third argument is absent, so the given fallback of 0.5 is returned.
  EXPECT_EQ(Bind(ParseScript("drag a b", "s")[0]).arguments.Number(2, 0.5), 0.5);
}

TEST(PlayScriptTest, AFaultyLineIsNamedWithItsUsage) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump", "no such command"},          {"wait soon", "usage: wait S"},
      {"wait nan", "usage: wait S"},        {"tap a 1.5", "usage: tap T [N]"},
      {"swipe a sideways", "left|right"},   {"type \"open", "never closed"},
      {"include absent.inc", "cannot read"}};
  for (const auto& [text, hint] : cases) {
    EXPECT_THAT([&] { Bind(ParseScript(std::string("\n") + text, "s")[0]); },
                testing::ThrowsMessage<Failure>(AllOf(HasSubstr("s:2:"), HasSubstr(hint))));
  }
}

}  // namespace
}  // namespace pondero::play
