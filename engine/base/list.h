/*
 * Gives std::vector signed indices that are checked. Element access and RemoveAt go through
 * Checked, which throws for an index that is negative or past the end, while the searches report
 * absence as -1 or false. Iterators and the other inherited members behave as in a plain vector.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace detail {
[[noreturn]] void ThrowBadIndex(int64_t index, size_t size);
}

// A vector that counts in ints and throws OutOfRangeError where a vector would read wild memory.
template <class T>
class List : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;
  List(Base items) : Base(std::move(items)) {}

  // decltype(auto) passes on just what the vector returns, including the proxy object of a list of
  // bool.
  decltype(auto) operator[](int64_t index) { return Base::operator[](Checked(index)); }
  decltype(auto) operator[](int64_t index) const { return Base::operator[](Checked(index)); }
  decltype(auto) front() { return (*this)[0]; }
  decltype(auto) front() const { return (*this)[0]; }
  // On an empty list the index is -1, so this throws.
  decltype(auto) back() { return (*this)[Count() - 1]; }
  decltype(auto) back() const { return (*this)[Count() - 1]; }

  int Count() const { return static_cast<int>(this->size()); }
  bool HasIndex(int64_t index) const { return index >= 0 && index < Count(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  // -1 when absent.
  int IndexOf(const T& item) const {
    const auto found = std::find(this->begin(), this->end(), item);
    return found == this->end() ? -1 : static_cast<int>(found - this->begin());
  }
  void RemoveAt(int64_t index) { this->erase(this->begin() + Checked(index)); }
  // Removes the first match.
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }

 private:
  // Takes a signed index so that -1 is seen as negative, and converts it only once it is known to
  // fit.
  size_t Checked(int64_t index) const {
    if (!HasIndex(index)) detail::ThrowBadIndex(index, this->size());
    return static_cast<size_t>(index);
  }
};

}  // namespace engine
