#include "engine/base/life.h"

#include <new>

#include "engine/base/slab.h"

namespace engine {
namespace {

// Every object and component has a record, and every use of a reference reads it: from a slab,
// the records of the things in a scene are packed some hundreds to a page, in the order in which
// the things were made.
Slab& Records() {
  static Slab* const records = new Slab(8, 4096);
  return *records;
}

}  // namespace

Life::State* Life::Make() {
  static_assert(sizeof(State) <= 8);
  return new (Records().Take()) State;
}

void Life::Free(State* state) {
  state->~State();
  Records().Give(state);
}

}  // namespace engine
