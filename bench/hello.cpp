// The yardstick of the start-up figure: a C++ hello world, built with the game's flags.
#include <iostream>

int main() {
    std::cout << "hello, world" << std::endl;
    return 0;
}
