#include "app/App.h"
#include "app/WindowFrameSource.h"
#include "app/WindowModule.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Before any thread starts. The software GL driver runs a dozen threads, and each would get a
  // heap of its own; and a large buffer (a picture's pixels, a texture's storage) goes back to the
  // system when freed, instead of staying in the heap as a hole the size of a screen.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
#if CREASE_WINDOW_MODULE
  return crease::RunApp(argc, argv, crease::OpenWindowFromModule);
#else
  return crease::RunApp(argc, argv, crease::OpenWindowFrameSource);
#endif
}
