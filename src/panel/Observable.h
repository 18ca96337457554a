#pragma once
// A piece of state the operator sees, with its change signal: setting a
// different value stores it and tells every listener, those added meanwhile
// included; the same value does nothing.
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

template <class T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& operator()() const { return value_; }
  const T& get() const { return value_; }
  void set(const T& value) {
    if (value == value_) return;
    value_ = value;
    // By index, not by iterator: a listener may add listeners (a window made
    // the first time it is shown), and they hear this change as well. The
    // deque leaves the listener that is running where it is meanwhile.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](value_);
  }
  void onChange(std::function<void(const T&)> f) { listeners_.push_back(std::move(f)); }

 private:
  T value_{};
  std::deque<std::function<void(const T&)>> listeners_;
};

// A one-off request from the panel to the windows (give a control the focus).
class Request {
 public:
  void operator()() const {
    for (auto& f : listeners_) f();
  }
  void connect(std::function<void()> f) { listeners_.push_back(std::move(f)); }

 private:
  std::vector<std::function<void()>> listeners_;
};
