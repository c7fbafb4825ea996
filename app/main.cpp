/*
 * Starts the app with a window opener chosen at build time: module or linked-in.
 */
#include "app/App.h"
#include "app/WindowFrameSource.h"
#include "app/WindowModule.h"

int main(int argc, char** argv) {
#if CREASE_WINDOW_MODULE
  return crease::RunApp(argc, argv, crease::OpenWindowFromModule);
#else
  return crease::RunApp(argc, argv, crease::OpenWindowFrameSource);
#endif
}
