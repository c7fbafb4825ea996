// A list of at most N values kept inline, for what the stage gathers every frame (a figure's
// joints, a pose's keys) so a steady frame allocates nothing. A value pushed past N is dropped:
// the lists are sized well above what any figure has.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace crease::render {

template <class T, std::size_t N>
class FixedList {
 public:
  FixedList() = default;
  FixedList(std::initializer_list<T> values) {
    for (const T& v : values) {
      push_back(v);
    }
  }

  void push_back(const T& v) {
    if (size_ < N) {
      items_[size_++] = v;
    }
  }
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return N; }

  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T& front() const { return items_[0]; }
  const T& back() const { return items_[size_ - 1]; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

 private:
  std::array<T, N> items_{};
  std::size_t size_ = 0;
};

}  // namespace crease::render
