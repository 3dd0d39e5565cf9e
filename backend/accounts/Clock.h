#pragma once

#include <chrono>
#include <functional>

namespace backend {

// Where the backend reads the time: the system clock in the program, a clock the test
// moves by hand in tests, so that a code's fifteen minutes pass without waiting them.
using Clock = std::function<std::chrono::system_clock::time_point()>;

}  // namespace backend
