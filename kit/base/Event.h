#pragma once
// Upp::Event and Upp::Gate: callbacks that a control holds as public
// When... members and its owner binds. Each holds a std::function by value;
// an Event left unset does nothing when called and a Gate left unset answers
// false, so a control never needs to test a callback before running it.
#include <functional>
#include <utility>

namespace Upp {

template <class... Args>
class Event {
 public:
  Event() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Event>>>
  Event(F&& f) : fn_(std::forward<F>(f)) {}  // NOLINT: implicit, so a lambda is assigned as it is

  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Event>>>
  Event& operator=(F&& f) {
    fn_ = std::forward<F>(f);
    return *this;
  }

  // Appends f: both run, the earlier binding first.
  template <class F>
  Event& operator<<(F&& f) {
    if (!fn_) return *this = std::forward<F>(f);
    fn_ = [first = std::move(fn_), second = std::function<void(Args...)>(std::forward<F>(f))](Args... a) {
      first(a...);
      second(a...);
    };
    return *this;
  }

  void operator()(Args... args) const {
    if (fn_) fn_(args...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void Clear() { fn_ = nullptr; }

 private:
  std::function<void(Args...)> fn_;
};

template <class... Args>
class Gate {
 public:
  Gate() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Gate>>>
  Gate(F&& f) : fn_(std::forward<F>(f)) {}  // NOLINT: implicit, so a lambda is assigned as it is

  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Gate>>>
  Gate& operator=(F&& f) {
    fn_ = std::forward<F>(f);
    return *this;
  }

  bool operator()(Args... args) const { return fn_ ? fn_(args...) : false; }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void Clear() { fn_ = nullptr; }

 private:
  std::function<bool(Args...)> fn_;
};

}  // namespace Upp
