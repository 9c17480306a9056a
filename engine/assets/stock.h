#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/picture.h"

namespace engine {

// The stock pictures, by names such as "red-apple". Each is cropped to its ink and pivots on its
// middle.
class Stock {
 public:
  Stock();
  Stock(const Stock&) = delete;
  Stock& operator=(const Stock&) = delete;

  // Throws an ArgumentError that suggests similar names when there is none.
  Picture Get(std::string_view name);
  // Lets go of the pictures that nothing else holds; they are read again when next wanted. Gives
  // how many.
  int ForgetUnused();

 private:
  struct Entry {
    std::string code;
    Picture picture;  // Made on first use, and kept while in use.
  };

  std::string Suggestions(std::string_view name) const;

  std::map<std::string, Entry, std::less<>> _entries;
  // The entries with a picture made, which are all that ForgetUnused looks at: a walk of the
  // thousands of entries took a good part of a frame.
  std::vector<Entry*> _made;
};

}  // namespace engine
