/*
 * Cuts the solution of one stage out of a level's script and finds the gesture that decides it.
 * LoadStageSolution drops the set-up lines, splits the rest after each report and searches the
 * chosen part backwards for its last gesture. The methods of StageSolution rely on that index, so
 * lines and deciding must change together.
 */
#include "tools/play/stage_solution.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/base/paths.h"
#include "game/libs/prelude.h"

namespace pondero::play {
namespace {

bool IsGesture(const Line& line) {
  static const std::set<std::string, std::less<>> kGestures{
      "tap",   "double", "press", "move", "release", "drag", "swipe",
      "pinch", "shake",  "turn",  "hold", "scroll",  "key",  "type"};
  return !line.words.empty() && kGestures.contains(line.words[0]);
}

bool IsWait(const Line& line) { return line.words.size() == 2 && line.words[0] == "wait"; }

bool IsReport(const Line& line) {
  return line.words.size() == 2 && line.words[0] == "expect" && line.words[1] == "complete";
}

// What sets the game up rather than plays the stage.
bool IsSetUp(const Line& line) {
  static const std::set<std::string, std::less<>> kSetUps{"level", "setting", "remote", "boot"};
  return line.words.empty() || kSetUps.contains(line.words[0]);
}

// The waits just before the deciding gesture.
size_t FirstWaitBefore(const StageSolution& solution) {
  // For drag, expect, wait 1, wait 0.5, tap, deciding is 4 and this stops at 2, since the expect
  // is no wait. DecidingDelay then gives 1.5.
  size_t first = solution.deciding;
  while (first > 0 && IsWait(solution.lines[first - 1])) --first;
  return first;
}

}  // namespace

Script StageSolution::Shifted(double seconds) const {
  Script shifted(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(FirstWaitBefore(*this)));
  // Copied from the deciding gesture for its file and number, so that Describe still names a place
  // in the script. The wait goes in even where none stood before.
  Line wait = lines[deciding];
  wait.words = {"wait", fmt::format("{:.2f}", seconds)};
  shifted.push_back(wait);
  shifted.insert(shifted.end(), lines.begin() + static_cast<ptrdiff_t>(deciding), lines.end());
  return shifted;
}

double StageSolution::DecidingDelay() const {
  double seconds = 0;
  for (size_t at = FirstWaitBefore(*this); at < deciding; ++at)
    seconds += ParseNumber(lines[at].words[1]).value_or(0);
  return seconds;
}

std::vector<SolutionGesture> StageSolution::Gestures() const {
  std::vector<SolutionGesture> gestures;
  size_t after = 0;
  for (size_t at = 0; at <= deciding && at < lines.size(); ++at) {
    const std::vector<std::string>& words = lines[at].words;
    if (!IsGesture(lines[at])) continue;
    SolutionGesture gesture{at, at, after};
    if (words[0] == "drag" && words.size() >= 3) {
      gesture.thing = words[1];
      gesture.goal = words[2];
      const std::string seconds = words.size() > 3 ? " " + words[3] : "";
      // So drag key door 0.5 gives move door 0.5 and release, the same form as a carry written out
      // from its press.
      gesture.carrying = {Text(Line{.words = {"move", words[2]}}) + seconds, "release"};
    } else if (words[0] == "press" && words.size() == 2) {
      // Carried by the moves up to its release, and let go where the last of them ends.
      gesture.thing = words[1];
      size_t end = at + 1;
      for (; end < lines.size(); ++end) {
        const std::vector<std::string>& next = lines[end].words;
        // Waits and expectations on the way stay part of the carry; a gesture other than a move or
        // release ends it unfinished.
        if (IsGesture(lines[end]) && next[0] != "move" && next[0] != "release") break;
        gesture.carrying.push_back(Text(lines[end]));
        if (next[0] == "move" && next.size() >= 2) gesture.goal = next[1];
        if (next[0] == "release") break;
      }
      if (end < lines.size() && lines[end].words[0] == "release" && !gesture.goal.empty()) {
        gesture.last = end;
      } else {
        // Without a release, or without a move before it, this is no carry: last stays at the
        // press, and the gestures after it are listed on their own.
        gesture.goal.clear();
        gesture.carrying.clear();
      }
    } else if ((words[0] == "tap" || words[0] == "swipe") && words.size() >= 2) {
      gesture.thing = words[1];
    }
    // Skips the lines that a carry has taken in, or its moves and release would be listed again.
    at = gesture.last;
    after = at + 1;
    gestures.push_back(std::move(gesture));
  }
  return gestures;
}

StageSolution LoadStageSolution(int levelNo, int stageNo) {
  const std::string file = fmt::format("levels/{:03}/solve.play", levelNo);
  const Script script = LoadScript(AssetPath(file));
  std::vector<Script> stages(1);
  for (const Line& line : script) {
    if (IsSetUp(line)) continue;
    stages.back().push_back(line);
    if (IsReport(line)) stages.emplace_back();
  }
  // Each report opens a new part, so the last part holds what follows the final report, if
  // anything: two reports make three parts, of which two are stages.
  stages.pop_back();
  if (stageNo < 1 || stageNo > std::ssize(stages))
    throw Failure(fmt::format("{} solves {} stages, not stage {}", file, stages.size(), stageNo));
  StageSolution solution{stages[stageNo - 1]};
  const auto gesture =
      std::ranges::find_if(solution.lines.rbegin(), solution.lines.rend(), IsGesture);
  if (gesture == solution.lines.rend())
    throw Failure(fmt::format("{} makes no gesture in stage {}", file, stageNo));
  solution.deciding = static_cast<size_t>(solution.lines.rend() - gesture) - 1;
  return solution;
}

std::string Text(const Line& line) {
  std::string text;
  for (const std::string& word : line.words) {
    const bool plain = !word.empty() && word.find_first_of(" \t") == std::string::npos;
    text += (text.empty() ? "" : " ") + (plain ? word : "\"" + word + "\"");
  }
  return text;
}

}  // namespace pondero::play
