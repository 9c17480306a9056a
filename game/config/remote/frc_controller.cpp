/*
 * Holds the shared instantiations of the parameter types and the readers for comma-separated
 * settings.
 */
#include "game/config/remote/frc_controller.h"

namespace pondero {

template class RemoteConfigParameter<bool>;
template class RemoteConfigParameter<int>;
template class RemoteConfigParameter<std::string>;

List<int> FRCExtensions::ParseToIntList(const ParameterInfo<std::string>& parameter) {
  List<int> numbers;
  for (const std::string& piece : ParseToStringList(parameter)) {
    // Keeps later numbers at their index: "1,x,8" gives 1, 0, 8.
    numbers.push_back(ParseInt(piece).value_or(0));
  }
  return numbers;
}

List<std::string> FRCExtensions::ParseToStringList(const ParameterInfo<std::string>& parameter) {
  const std::string text = parameter.Value();
  // Blocks an empty setting from yielding an empty piece, which would read as 0.
  if (text.empty()) return {};
  return Split(text, ',');
}

}  // namespace pondero
