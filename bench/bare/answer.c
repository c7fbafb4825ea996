/* The bare reference for the headless start-up benchmark: a C program that links nothing but the
 * C library. With --version it prints one line and exits; otherwise it answers its first line of
 * input with "ok", as a game's driver would, and exits at the end of its input. */
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--version") == 0) {
    static const char line[] = "bare 1\n";
    return write(1, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
  }
  char c = 0;
  int answered = 0;
  while (read(0, &c, 1) == 1) {
    if (c == '\n' && !answered) {
      answered = 1;
      if (write(1, "ok\n", 3) != 3) {
        return 1;
      }
    }
  }
  return 0;
}
