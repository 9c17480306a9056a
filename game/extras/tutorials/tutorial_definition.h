#pragma once

#include "game/core/localization/localized_string.h"

namespace pondero {

enum class TutorialMoment { LevelStart };
ENUM_NAMES(TutorialMoment, LevelStart)

enum class TutorialHandApproach { Auto, FromBelow, FromAbove };
ENUM_NAMES(TutorialHandApproach, Auto, FromBelow, FromAbove)

// How the pointing hand sits against a control. Steps share one by a YAML alias.
struct TutorialHandPose {
  TutorialHandApproach approach = TutorialHandApproach::Auto;
  float tilt = 25;  // Degrees from upright.
  // Where the fingertip touches, as shares of the control's size from its lower left corner.
  Vec2 tipAnchorFromBelow{0.75f, 0.25f};
  Vec2 tipAnchorFromAbove{0.4f, 0.65f};
  float bottomShareForHandFromAbove = 0.2f;  // Of the screen, for Auto.
  float pokeDistance = 12;                   // How far the fingertip draws back between taps.
  RECORD_FIELDS(approach, tilt, tipAnchorFromBelow, tipAnchorFromAbove, bottomShareForHandFromAbove,
                pokeDistance)

  // These keep the values within their bounds.
  bool ComesFromAbove(float centerY, float screenBottom, float screenHeight) const;
  Vec2 TipAnchor(bool fromAbove) const;
  float PokeDistance() const { return std::max(0.f, pokeDistance); }
};

struct TutorialStep {
  std::string targetId;
  LocalizedString text;
  std::optional<TutorialHandPose> handPose;
  RECORD_FIELDS(targetId, text, handPose)

  bool HasText() const { return !text.IsEmpty(); }
};

struct TutorialDefinition {
  std::string id;
  TutorialMoment moment = TutorialMoment::LevelStart;
  List<TutorialStep> steps;
  std::optional<TutorialHandPose> handPose;  // For the steps that name none.
  RECORD_FIELDS(id, moment, steps, handPose)

  std::optional<TutorialHandPose> HandPoseFor(int stepIndex) const;
};

struct TutorialCatalog {
  List<TutorialDefinition> definitions;
  RECORD_FIELDS(definitions)

  std::optional<TutorialDefinition> Find(std::string_view tutorialId) const;
};

}  // namespace pondero
