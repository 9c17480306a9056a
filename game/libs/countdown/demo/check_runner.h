#pragma once

#include "game/libs/countdown/demo/countdown_demo.h"

namespace pondero {

// Runs the checks that need no person, and logs one report.
class TarvoCountdownTestRunner : public CountdownDemo {
 public:
  void OnStart() override;
  Task<> RunAllTests();

 private:
  struct Result {
    std::string name;
    bool passed;
    std::string message;
  };

  void RunStorageChecks();
  void RunRefusalChecks();
  void RunCountdownChecks();
  // A check fails by throwing, with its message.
  void Check(const std::string& name, const std::function<void()>& check);
  void PrintReport() const;

  List<Result> _results;
};

}  // namespace pondero
