// One spelling of the coroutine library for every toolchain we build with. GCC and newer libc++ ship
// <coroutine>; the libc++ of the browser build has only <experimental/coroutine>. Engine and game code
// include this header and name eng::coro::coroutine_handle, never the std spelling.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#else
#error "VORNIX needs C++20 coroutines: neither <coroutine> nor <experimental/coroutine> was found"
#endif
