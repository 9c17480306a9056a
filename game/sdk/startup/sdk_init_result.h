/*
 * Holds the outcome of single steps and of a whole run as comparable values. The run stores just
 * its duration and the records; the lists of ids by state are derived from them on demand.
 */
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

// The order matters: IsFinished compares with Completed, so states of an unfinished step must stay
// before it. Failed and Skipped come after and count as finished.
enum class SdkInitializationState { Pending, Initializing, Completed, Failed, Skipped };
ENUM_NAMES(SdkInitializationState, Pending, Initializing, Completed, Failed, Skipped)

// How one start-up step stands.
struct SdkInitResult {
  std::string SdkId;
  SdkInitializationState State = SdkInitializationState::Pending;
  TimeSpan InitializationDuration;  // With its delays.
  // Null unless the step failed.
  std::exception_ptr Exception;

  bool IsFinished() const { return State >= SdkInitializationState::Completed; }
  std::string ToString() const;
  // Exception pointers are equal when they refer to the same exception object, so two failures
  // with the same text still differ.
  bool operator==(const SdkInitResult&) const = default;
};

// How a whole start-up went, in the order of its list of steps.
struct InitializationResult {
  using Ids = std::vector<std::string>;

  TimeSpan TotalDuration;
  std::vector<SdkInitResult> SdkResults;

  Ids SuccessfulSdks() const { return With(SdkInitializationState::Completed); }
  Ids FailedSdks() const { return With(SdkInitializationState::Failed); }
  Ids SkippedSdks() const { return With(SdkInitializationState::Skipped); }
  Ids With(SdkInitializationState state) const;
  std::string ToString() const;
  bool operator==(const InitializationResult&) const = default;
};

}  // namespace pondero
