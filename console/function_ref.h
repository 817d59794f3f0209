#pragma once
// FunctionRef: a non-owning reference to something callable: a plain
// function (or a lambda without captures), or a callable object the caller
// keeps alive. Unlike std::function it stores no callable, allocates
// nothing and makes no type information of the target, so a library that
// takes hooks this way keeps no data of its own.
#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  using Function = R (*)(Args...);

  FunctionRef() = default;

  // A function, or a lambda without captures: kept by its address.
  template <typename F>
  requires std::is_convertible_v<F, Function> FunctionRef(
      F&& function)  // NOLINT(google-explicit-constructor): used like a function
      : call_(&CallFunction) {
    target_.function = static_cast<Function>(function);
  }

  // Any other callable object, referred to: it must outlive every call.
  template <typename F>
  requires(!std::is_convertible_v<F&, Function> && !std::is_same_v<std::remove_cv_t<F>, FunctionRef> &&
           std::is_invocable_r_v<R, F&, Args...>)
      FunctionRef(F& callable)  // NOLINT(google-explicit-constructor): used like a function
      : call_(&CallObject<F>) {
    target_.object = std::addressof(callable);
  }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

 private:
  union Target {
    void* object = nullptr;
    Function function;
  };

  static R CallFunction(Target t, Args... args) { return t.function(std::forward<Args>(args)...); }
  template <typename F>
  static R CallObject(Target t, Args... args) {
    return (*static_cast<F*>(t.object))(std::forward<Args>(args)...);
  }

  Target target_;
  R (*call_)(Target, Args...) = nullptr;
};
