#pragma once

#include <functional>

#include "engine/ui/widget.h"
#include "game/libs/prelude.h"

namespace pondero {

// Spare UI objects of one make. They are decoration, and take no hits.
class ObjectPool {
 public:
  explicit ObjectPool(std::function<Ref<Object>()> make) : _make(std::move(make)) {}

  // Shown, and in front of its siblings.
  Ref<Object> Take();
  // Leaves the reference empty. An empty one is ignored.
  void Return(Ref<Object>& object);

 private:
  std::function<Ref<Object>()> _make;
  List<Ref<Object>> _spares;
};

}  // namespace pondero
