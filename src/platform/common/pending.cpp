// Weak placeholders for platform functions that are still being written, so
// that every program links meanwhile. A backend's real definition replaces
// each of them. This file goes away once every function has its definition.
#include "platform/platform.h"

#define PENDING __attribute__((weak))

namespace plat {
}  // namespace plat

#include "platform/headless.h"
namespace plat::headless {
}  // namespace plat::headless
