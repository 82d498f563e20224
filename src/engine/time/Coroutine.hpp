#pragma once

// The coroutine types under names of our own. The WebAssembly build's standard library (libc++ 13)
// still keeps them in <experimental/coroutine>, which its compiler (clang 14) accepts for C++20
// coroutines as well.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutines
#else
#include <experimental/coroutine>
namespace engine::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutines
#endif
