// The program's entry point: builds the engine and the game, then runs the loop.
#include <cstdio>

int main() {
  std::puts("VORNIX");
  return 0;
}
