#include "app/App.h"

int main(int argc, char** argv) {
  return crease::RunApp(argc, argv);
}
