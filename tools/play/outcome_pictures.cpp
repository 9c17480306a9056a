#include "tools/play/outcome_pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/animation/animator.h"
#include "engine/text/world_text.h"

namespace pondero::play {
namespace {

constexpr std::string_view kPlays = " plays ";

}  // namespace

StageMarks::StageMarks(const Ref<Object>& stage)
    : _stage(stage), _prefix(stage->Parent() ? stage->Parent()->Path().size() + 1 : 0) {
  Visit(stage, _atStart);
}

std::vector<std::string> StageMarks::Look() {
  std::vector<std::string> marks;
  if (_stage) Visit(_stage, marks);
  return marks;
}

void StageMarks::Visit(const Ref<Object>& object, std::vector<std::string>& marks) {
  const auto [place, isNew] = _seen.try_emplace(object);
  Seen& seen = place->second;
  const auto mark = [&](std::string_view what) {
    marks.push_back(fmt::format("{} {}", object->Path().substr(_prefix), what));
  };
  if (object->IsActiveSelf() && (isNew || !seen.isShown)) mark("shows");
  seen.isShown = object->IsActiveSelf();
  if (const Ref<Animator> animator = object->Get<Animator>();
      animator && animator->state != seen.state) {
    seen.state = animator->state;
    if (!seen.state.empty()) mark(fmt::format("{}{}", kPlays.substr(1), seen.state));
  }
  if (const Ref<WorldText> text = object->Get<WorldText>(); text && text->Text() != seen.text) {
    seen.text = text->Text();
    mark(fmt::format("reads \"{}\"", seen.text));
  }
  for (const Ref<Object>& child : object->Children()) Visit(child, marks);
}

void OutcomePictures::Begin(int tag, std::vector<std::string> atStart) {
  _attempts.push_back({.tag = tag, .open = std::move(atStart)});
}

void OutcomePictures::Add(const std::vector<std::string>& marks, size_t line) {
  if (_attempts.empty()) return;
  Attempt& attempt = _attempts.back();
  for (const std::string& mark : marks) {
    if (attempt.isComplete)
      attempt.after.push_back(mark);
    else
      attempt.pending.emplace_back(line, mark);
  }
}

void OutcomePictures::Decide(bool isComplete, size_t decidingLine) {
  if (_attempts.empty() || IsDecided()) return;
  Attempt& attempt = _attempts.back();
  attempt.isComplete = isComplete;
  for (auto& [line, mark] : attempt.pending)
    (line < decidingLine ? attempt.open : attempt.runUp).push_back(std::move(mark));
  attempt.pending.clear();
}

bool OutcomePictures::IsDecided() const {
  return !_attempts.empty() && _attempts.back().isComplete.has_value();
}

namespace {

bool Holds(const std::vector<std::string>& marks, const std::string& mark) {
  return std::ranges::find(marks, mark) != marks.end();
}

std::string_view Outcome(bool isComplete) { return isComplete ? "success" : "mistake"; }

// Whether the character of the state `marks[at]` goes on to another state later in `marks`.
bool IsLeftAgain(const std::vector<std::string>& marks, size_t at) {
  const size_t plays = marks[at].find(kPlays);
  if (plays == std::string::npos) return false;
  const std::string_view character(marks[at].data(), plays + kPlays.size());
  return std::any_of(marks.begin() + static_cast<std::ptrdiff_t>(at) + 1, marks.end(),
                     [&](const std::string& later) { return later.starts_with(character); });
}

}  // namespace

std::vector<OutcomePictures::Amiss> OutcomePictures::Judge() const {
  std::set<std::string> open;
  for (const Attempt& attempt : _attempts) {
    open.insert(attempt.open.begin(), attempt.open.end());
    for (const auto& [line, mark] : attempt.pending) open.insert(mark);
  }
  std::vector<Amiss> found;
  std::set<std::string> named;
  for (const Attempt& attempt : _attempts) {
    for (size_t at = 0; at < attempt.after.size(); ++at) {
      const std::string& mark = attempt.after[at];
      if (open.contains(mark) || named.contains(mark)) continue;
      // A state that the character passes through on its way to the picture, as a bull that
      // butts the cape and runs on through it, is not what the picture shows; one that it rests
      // in is, as a child left crying.
      if (IsLeftAgain(attempt.after, at)) continue;
      // The other outcome's picture is what leads up to its report. A character's state is an
      // outcome's own animation where it leads up to its report too, even if every attempt of the
      // other outcome plays it after its own; a thing shown or a text may be what the deciding
      // gesture sets off for either outcome, before one's report and after the other's, and is
      // this outcome's own wherever it shows it.
      const bool isState = mark.find(kPlays) != std::string::npos;
      bool isOwn = false, isOther = false;
      for (const Attempt& other : _attempts) {
        if (&other == &attempt || !other.isComplete) continue;
        const bool isSame = *other.isComplete == *attempt.isComplete;
        if (Holds(other.runUp, mark)) (isSame ? isOwn : isOther) = true;
        if (isSame && !isState && Holds(other.after, mark)) isOwn = true;
      }
      if (!isOther || isOwn) continue;
      named.insert(mark);
      found.push_back(
          {attempt.tag,
           fmt::format("the other outcome's picture: after its {}, {}, as a {} "
                       "shows it on its way to its report",
                       Outcome(*attempt.isComplete), mark, Outcome(!*attempt.isComplete))});
    }
  }
  return found;
}

size_t DecidingLine(const std::vector<std::string>& lines, size_t line) {
  for (size_t at = std::min(line + 1, lines.size()); at > 0; --at) {
    const std::string& text = lines[at - 1];
    if (!text.starts_with("wait") && !text.starts_with("expect") && !text.starts_with('#'))
      return at - 1;
  }
  return 0;
}

}  // namespace pondero::play
