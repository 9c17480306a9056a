#pragma once

#include "engine/base/data_node.h"

namespace engine {

// Shared by the node and its reader; nobody else includes this.
struct DataNode::Value {
  enum class Kind { Missing, Null, Scalar, Sequence, Mapping };

  Kind kind = Kind::Missing;
  std::shared_ptr<const std::string> file;
  int line = 0;
  std::string text;  // a scalar, or the key that is missing
  std::vector<DataNode> items;
  std::vector<Entry> entries;
};

}  // namespace engine
