#pragma once
// The coroutine library's types under the engine's names. The old libc++ of Debian's emscripten
// has them only in <experimental/coroutine>, which is where its clang looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace engine {

#if __has_include(<coroutine>)
namespace coroutine_library = std;
#else
namespace coroutine_library = std::experimental;
#endif

template <class Promise = void>
using CoroutineHandle = coroutine_library::coroutine_handle<Promise>;
using SuspendAlways = coroutine_library::suspend_always;

inline CoroutineHandle<> NoopCoroutine() noexcept { return coroutine_library::noop_coroutine(); }

}  // namespace engine
