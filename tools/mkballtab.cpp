// mkballtab <file>: computes the ball tables for the demo's ball tuning
// ("aimain.ini", the dry-weather row) by the game's own test kicks and writes
// the raw 61,920-byte image (little-endian, no header).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/util/var.h"
#include "tools/lib/demoaimain.h"

namespace {

uint8_t varMemory[64 * 1024];

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    VAR_initAt(256, varMemory, sizeof varMemory);
    VAR_setFromINIFile(DEMOAIMAIN_ini, static_cast<int32_t>(std::strlen(DEMOAIMAIN_ini)), nullptr);
    FIELD_initField(3552, 5520);
    Ball.radius = 7;
    GAME_readBallTuning();
    BALL_resetWeather(&Ball, 0);
    FILE *f = std::fopen(argv[1], "wb");
    bool ok = f && std::fwrite(&BallTables, 1, BALLTABLES_BYTES, f) == BALLTABLES_BYTES;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "mkballtab: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
