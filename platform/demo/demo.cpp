// The demo-disc launcher's interface on the host.
#include "platform/demo/demo.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/kernel.h"

namespace {

// The whole text has to convert: "12x" gives 0 because end stops at the x. 70000 becomes 70000 -
// 65536 = 4464.
uint16_t number(const char *text) {
    if (!text) return 0;
    char *end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    if (end == text || *end != 0) return 0;
    return static_cast<uint16_t>(value);
}

}  // namespace

int32_t sceeDemoStart(int32_t argc, char **argv, uint16_t *language, uint16_t *aspect, uint16_t *playmode,
                      uint16_t *inactiveTimeout, uint16_t *gameplayTimeout) {
    // Six covers the program's name and five settings, so argv[5] is in range below.
    if (argc < 6 || !argv) return 0;
    uint16_t *out[5] = {language, aspect, playmode, inactiveTimeout, gameplayTimeout};
    // A null output pointer skips its own setting without shifting the others.
    for (int32_t i = 0; i < 5; i++)
        if (out[i]) *out[i] = number(argv[i + 1]);
    return 1;
}

void sceeDemoEnd() {
    std::fputs("demo: back to the launcher\n", stdout);
    KERNEL_exit(0);
}
