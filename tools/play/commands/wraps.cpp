#include <fmt/format.h>

#include <string>

#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

// The words of a text's last line, when it has more than one line.
std::string LastLineOf(Label& label) {
  const TextLayout& laid = label.Laid();
  const int last = laid.LineCount() - 1;
  if (last < 1) return "";
  std::string line;
  for (const TextLayout::Character& character : laid.Characters()) {
    if (character.line == last) line += character.text;
  }
  return std::string(Trim(line));
}

// A word alone on the last line of a text that wraps reads as a stray.
void ExpectNoWidows(Player&, const Arguments& arguments) {
  const Target target(arguments[0]);
  if (!target.IsShown()) throw Failure(target.DescribeAbsence());
  for (const Ref<Label>& label : target.Find()->GetAllInChildren<Label>()) {
    if (!label->IsActiveAndEnabled() || !label->wrap) continue;
    const std::string line = LastLineOf(*label);
    // A no-break space joins two words as one.
    if (line.empty() || line.find(' ') != std::string::npos ||
        line.find("\u00a0") != std::string::npos) {
      continue;
    }
    throw Failure(fmt::format("{} ends with '{}' alone on its last line: '{}'",
                              label->GetObject()->Path(), line,
                              ReplaceAll(label->Text(), "\n", " ")));
  }
}

const CommandTable kWraps{
    {"expect no widows T", ExpectNoWidows},
};

}  // namespace
}  // namespace pondero::play
