// Starting a thread without letting the system's refusal escape. At its thread limit, or without
// room for another stack, the system refuses a new thread, and std::thread says so by throwing:
// thrown from a device event, a host call or the top of a thread, that ends the whole process.
#pragma once
#include <functional>
#include <thread>

namespace zd::os {

// Starts body on a new thread, which thread then holds (it must hold none). False when the
// thread cannot be started: thread still holds none, body never runs, and errno says why
// (EAGAIN when the system gives no thread).
bool startThread(std::thread& thread, std::function<void()> body);

}  // namespace zd::os
