#include <fmt/format.h>

#include <string>

#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/question_check.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

// A word alone on the last line of a paragraph of a text that wraps reads as a stray.
void ExpectNoWidows(Player&, const Arguments& arguments) {
  const Target target(arguments[0]);
  if (!target.IsShown()) throw Failure(target.DescribeAbsence());
  for (const Ref<Label>& label : target.Find()->GetAllInChildren<Label>()) {
    if (!label->IsActiveAndEnabled() || !label->wrap) continue;
    const std::string line = LoneLastWord(*label);
    if (line.empty()) continue;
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
