/*
 * Works out from which side the hand comes and looks up definitions and poses, clamping shares to
 * 0..1 at the time of use.
 */
#include "game/extras/tutorials/tutorial_definition.h"

namespace pondero {

bool TutorialHandPose::ComesFromAbove(float centerY, float screenBottom, float screenHeight) const {
  if (approach != TutorialHandApproach::Auto) return approach == TutorialHandApproach::FromAbove;
  // On a screen from -500 to 500 with a share of 0.2, the limit is -500 + 0.2 * 1000 = -300.
  return centerY < screenBottom + Clamp01(bottomShareForHandFromAbove) * screenHeight;
}

Vec2 TutorialHandPose::TipAnchor(bool fromAbove) const {
  const Vec2 anchor = fromAbove ? tipAnchorFromAbove : tipAnchorFromBelow;
  return {Clamp01(anchor.x), Clamp01(anchor.y)};
}

std::optional<TutorialHandPose> TutorialDefinition::HandPoseFor(int stepIndex) const {
  // An index outside the steps gets the definition's own pose.
  if (steps.HasIndex(stepIndex) && steps[stepIndex].handPose) return steps[stepIndex].handPose;
  return handPose;
}

std::optional<TutorialDefinition> TutorialCatalog::Find(std::string_view tutorialId) const {
  const auto found = std::ranges::find(definitions, tutorialId, &TutorialDefinition::id);
  if (tutorialId.empty() || found == definitions.end()) return {};
  return *found;
}

}  // namespace pondero
