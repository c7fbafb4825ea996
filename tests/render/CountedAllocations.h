// How many times this thread has called operator new, for tests of a frame that should allocate
// nothing once it is steady: read the count before and after, and compare.
#pragma once

#include <cstddef>

namespace crease::testing {

std::size_t AllocationsOnThisThread();

}  // namespace crease::testing
