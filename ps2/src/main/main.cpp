// The game's entry point.
#include <cstdio>

int main() {
    printf("qurodemo\n");
    return 0;
}
