// The yardstick of the start-up figure: a C++ hello world, built like the game.
#include <cstdio>

int main() {
    std::puts("hello, world");
    return 0;
}
