// The one place that names the standard library's coroutine header, so another library (or an
// older <experimental/coroutine>) can be swapped in here alone.
#pragma once

#include <coroutine>

namespace crease::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace crease::coro
