/*
 * Turns start-up results into log text and sorts their ids by state. The summary of a run is
 * worked out from its records each time it is asked for, so it cannot disagree with them.
 */
#include "game/sdk/startup/sdk_init_result.h"

#include <fmt/ranges.h>

#include "engine/base/error.h"

namespace pondero {

// A step without an exception prints an empty text there; ErrorMessage is not called for null.
std::string SdkInitResult::ToString() const {
  return fmt::format(
      "SdkInitResult {{ SdkId = {}, State = {}, InitializationDuration = {}, Exception = {} }}",
      SdkId, State, InitializationDuration.ToString(), Exception ? ErrorMessage(Exception) : "");
}

// Ids come out in the order of the records, and the list is empty when no step has that state.
InitializationResult::Ids InitializationResult::With(SdkInitializationState state) const {
  Ids ids;
  for (const SdkInitResult& result : SdkResults) {
    if (result.State == state) ids.push_back(result.SdkId);
  }
  return ids;
}

std::string InitializationResult::ToString() const {
  std::vector<std::string> results;
  for (const SdkInitResult& result : SdkResults) results.push_back(result.ToString());
  return fmt::format(
      "InitializationResult {{ TotalDuration = {}, SdkResults = {}, SuccessfulSdks = {}, "
      "FailedSdks = {}, SkippedSdks = {} }}",
      TotalDuration.ToString(), results, SuccessfulSdks(), FailedSdks(), SkippedSdks());
}

}  // namespace pondero
