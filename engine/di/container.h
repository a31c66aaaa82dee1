#pragma once
// One instance per type per scene. Components that declare a Construct method get it called with
// the bound instances its parameters name (references or pointers).
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Container {
 public:
  template <class T>
  void Bind(T& instance) {
    _bindings[std::type_index(typeid(T))] = static_cast<void*>(&instance);
  }

  template <class T>
  bool Has() const {
    return _bindings.contains(std::type_index(typeid(T)));
  }

  template <class T>
  T& Resolve() const {
    auto it = _bindings.find(std::type_index(typeid(T)));
    if (it == _bindings.end())
      throw std::logic_error(std::string("nothing bound for ") + typeid(T).name());
    return *static_cast<T*>(it->second);
  }

  std::size_t Size() const { return _bindings.size(); }

 private:
  std::unordered_map<std::type_index, void*> _bindings;
};

namespace detail {

template <class P>
decltype(auto) ResolveParameter(const Container& c) {
  if constexpr (std::is_pointer_v<P>) {
    return &c.Resolve<std::remove_cv_t<std::remove_pointer_t<P>>>();
  } else {
    return c.Resolve<std::remove_cvref_t<P>>();
  }
}

template <class T, class... P>
void CallConstruct(T& self, void (T::*construct)(P...), const Container& c) {
  (self.*construct)(ResolveParameter<P>(c)...);
}

}  // namespace detail

template <class T>
concept HasConstruct = requires { &T::Construct; };

template <class T>
concept HasInstallBindings = requires(T t, Container& c) { t.InstallBindings(c); };

}  // namespace engine
