#pragma once

namespace backend {

// Makes libsodium ready (once per process; later calls are free). Every class that uses it
// calls this first; throws std::runtime_error when the library cannot start.
void requireSodium();

}  // namespace backend
