#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/play/script.h"

namespace pondero::play {

class Player;

// What a line gave for the parts of a usage that can vary, in order.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> values) : _values(std::move(values)) {}

  size_t Count() const { return _values.size(); }
  const std::string& operator[](size_t index) const { return _values.at(index); }
  // The fallback is for an optional argument that was left out.
  double Number(size_t index, double fallback = 0) const;
  int Integer(size_t index, int fallback = 0) const;

 private:
  std::vector<std::string> _values;
};

// In a usage, a lower-case word stands for itself, `on|off` is a choice, a word in capitals is an
// argument, [X] may be left out and [X...] takes the rest. S, FACTOR and X must be numbers; N, ID,
// STAGE, W and H whole numbers.
struct Command {
  enum class Needs {
    Game,      // The game is booted first if it is not running.
    Nothing,   // May come before the start.
    Repeating  // The same, and is run again after each relaunch.
  };

  std::string_view usage;
  std::function<void(Player&, const Arguments&)> run;
  Needs needs = Needs::Game;
};

// A constant of this type adds its rows to the language: see the files in commands/.
struct CommandTable {
  CommandTable(std::initializer_list<Command> commands);
};

// A line matched to its command.
struct Call {
  Command command;
  Arguments arguments;
};

// Throws a Failure that shows the usages the line may have meant.
Call Bind(const Line& line);

// Plays the lines, one command each, as a script would.
void RunLines(Player& player, const std::vector<std::string>& lines);

// Every usage, one a line, sorted.
std::string ListCommands();

}  // namespace pondero::play
