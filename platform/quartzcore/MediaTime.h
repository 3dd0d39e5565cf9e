#pragma once

namespace quartzcore {

// Seconds on the monotonic clock that animations are timed by: never goes back, and moves on
// while the process is suspended as wall-clock changes cannot move it.
double currentMediaTime();

}  // namespace quartzcore
