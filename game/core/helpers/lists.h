#pragma once

#include <functional>
#include <limits>
#include <optional>

#include "engine/base/list.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/libs/prelude.h"

// Searching, picking and shuffling. Asked for an item of an empty list, these log an error and give
// a default-made one.
namespace pondero {

template <class T>
using Weight = std::type_identity_t<std::function<double(const T&)>>;

namespace lists {

template <class T>
bool ComplainsOfEmpty(const List<T>& items, std::string_view caller) {
  if (items.empty()) Log::Error("{} --> There is no item in the list!", caller);
  return items.empty();
}

template <class T>
T ItemAt(List<T>& items, int index, bool remove) {
  T item = items[index];
  if (remove) items.RemoveAt(index);
  return item;
}

}  // namespace lists

// The action takes an item, and may take its index too.
template <class T, class Action>
void DoForAll(List<T>& items, Action action) {
  for (int i = 0, count = items.Count(); i < count; ++i) {
    if constexpr (std::is_invocable_v<Action&, T&, int>) {
      action(items[i], i);
    } else {
      action(items[i]);
    }
  }
}

template <class T, class Filter>
void FindAllNonAlloc(const List<T>& items, List<T>& results, Filter filter,
                     bool clearResultList = false) {
  if (clearResultList) results.clear();
  std::ranges::copy_if(items, std::back_inserter(results), filter);
}

// The index is -1 when nothing passes.
template <class T, class Filter>
std::pair<int, T> FindWithIndex(const List<T>& items, Filter filter, bool searchForward = true) {
  for (int n = 0; n < items.Count(); ++n) {
    const int index = searchForward ? n : items.Count() - 1 - n;
    if (filter(items[index])) return {index, items[index]};
  }
  return {-1, T{}};
}

// The first item with the largest value. Only a value above the lowest float counts, so an item
// valued at minus infinity or NaN is never taken: with no other, the default item comes back.
template <class T>
T Max(const List<T>& items, Weight<T> value) {
  if (lists::ComplainsOfEmpty(items, "Max")) return T{};
  T best{};
  double bestValue = std::numeric_limits<float>::lowest();
  for (const T& item : items) {
    if (const double itemValue = value(item); itemValue > bestValue) {
      best = item;
      bestValue = itemValue;
    }
  }
  return best;
}

template <class T>
T Min(const List<T>& items, Weight<T> value) {
  if (lists::ComplainsOfEmpty(items, "Min")) return T{};
  T best{};
  double bestValue = std::numeric_limits<float>::max();
  for (const T& item : items) {
    if (const double itemValue = value(item); itemValue < bestValue) {
      best = item;
      bestValue = itemValue;
    }
  }
  return best;
}

template <class T>
T PickLast(List<T>& items, bool shouldItemBeRemoved = false) {
  if (lists::ComplainsOfEmpty(items, "PickLast()")) return {};
  return lists::ItemAt(items, items.Count() - 1, shouldItemBeRemoved);
}

// Uniform when the weights add up to nothing.
template <class T>
int PickRandomIndexWithProbability(const List<T>& items, Weight<T> probability) {
  double total = 0;
  for (const T& item : items) total += probability(item);
  if (total == 0) return Random::Range(0, items.Count());
  const double drawn = Random::Value() * total;
  double sum = 0;
  for (int i = 0; i < items.Count(); ++i) {
    sum += probability(items[i]);
    if (sum >= drawn) return i;
  }
  return items.Count() - 1;
}

template <class T>
T PickRandom(List<T>& items, int& pickedIndex, bool shouldItemBeRemoved = false,
             Weight<T> probability = {}) {
  pickedIndex = -1;
  if (lists::ComplainsOfEmpty(items, "PickRandom()")) return {};
  pickedIndex = probability ? PickRandomIndexWithProbability(items, probability)
                            : Random::Range(0, items.Count());
  return lists::ItemAt(items, pickedIndex, shouldItemBeRemoved);
}

template <class T>
T PickRandom(List<T>& items, bool shouldItemBeRemoved = false, Weight<T> probability = {}) {
  int index = 0;
  return PickRandom(items, index, shouldItemBeRemoved, std::move(probability));
}

template <class T>
std::optional<T> TryGetRandomElement(const List<T>& items) {
  return items.empty() ? std::nullopt : std::optional<T>(Random::Pick(items));
}

template <class T>
void RefillNoneRepeatingListIfItIsEmpty(const List<T>& all, List<T>& left,
                                        const List<T>& excluded = {}) {
  if (!left.empty()) return;
  left = all;
  for (const T& item : excluded) left.Remove(item);
}

// No item comes twice until all have come. `left` holds those that are still to come.
template <class T>
T PickRandomNoRepeat(const List<T>& all, List<T>& left, const List<T>& excluded = {}) {
  RefillNoneRepeatingListIfItIsEmpty(all, left, excluded);
  return PickRandom(left, true);
}

template <class T>
void ShuffleNonAlloc(List<T>& items) {
  Random::Shuffle(items);
}

template <class T>
List<T> Shuffle(List<T> items) {
  Random::Shuffle(items);
  return items;
}

// Of two or more items, none keeps its place.
template <class T>
List<T> ShuffleUniquely(List<T> items) {
  for (int i = items.Count() - 1; i > 0; --i) std::swap(items[i], items[Random::Range(0, i)]);
  return items;
}

// Gives the items probabilities that add up to 1: even at a luck of 0.5, and rising towards the
// last item with more.
template <class T, class Setter>
void AdjustProbabilityPairAccordingToLuck(List<T>& items, Setter set, double luck) {
  const double count = items.Count();
  const double tilt = (luck - 0.5) * 2;
  for (int i = 0; i < items.Count(); ++i)
    set(items[i], (1 + tilt * ((2 * i + 1) / count - 1)) / count);
}

}  // namespace pondero
