#include <cstdio>

int main() {
    std::puts("zelbar: the game runtime is being assembled; nothing to run yet.");
    return 0;
}
