// The one place that names the standard library's coroutine header. An older library (libc++ 13,
// the web toolchain's) has only <experimental/coroutine>; the game sees the same names either way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace crease::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace crease::coro
#else
#include <experimental/coroutine>
namespace crease::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace crease::coro
#endif
