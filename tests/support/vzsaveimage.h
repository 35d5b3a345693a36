// An independent reader of the 37,608-byte competition save image for tests:
// every offset is written out here as a number, not taken from the game's
// own structures, so that a drift of the game's layout shows as a failure.
#pragma once
#include <cstdint>
#include <vector>

// Six bytes in the image: byte 1 is skipped and matchNumber takes bytes 2 and 3.
struct SAVEIMAGE_OT {
    uint8_t decidedBy;
    uint16_t matchNumber;
    uint8_t homePens, awayPens;
};

struct SAVEIMAGE {
    // The word stored at byte 12; SAVEIMAGE_read does not use it to place stats.
    uint32_t statsOffset;
    // Init data.
    uint8_t userCount;
    uint16_t userIds[8];
    uint16_t userStatus[8];
    uint32_t seeds[6];
    uint8_t mode;
    // Season data.
    uint8_t year, secondDivCount, efaQualifierCount;
    uint16_t secondDiv[8];
    uint16_t nextLeague[20];
    uint16_t cupDraw[16];
    uint16_t history[96];
    uint16_t eccDraw[32];
    uint16_t efaDraw[32];
    uint16_t efaQualifiers[6];
    uint16_t seasonTeams[32];
    uint8_t seasonTeamCount, customKind, customTeamCount;
    uint16_t customTeams[64];
    // Results.
    std::vector<SAVEIMAGE_OT> ot;
    std::vector<std::pair<uint8_t, uint8_t>> results;
    // Both pointers lead into the caller's image, not to a copy, so that buffer must outlive this
    // struct.
    const uint8_t *stats;   // 26,880 bytes
    const uint8_t *script;  // 4,098 bytes
};

// Low byte first, whatever the host's byte order or the address's alignment: 0x34, 0x12 gives
// 0x1234.
inline uint16_t SAVEIMAGE_u16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened to uint32_t before its shift, since 0x80 << 24 would overflow an int.
inline uint32_t SAVEIMAGE_u32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// b must hold the whole image, as no length is passed or checked. The fixed arrays are read at
// full width whatever the count bytes say; only ot and results stop at their counts.
inline SAVEIMAGE SAVEIMAGE_read(const uint8_t *b) {
    SAVEIMAGE s{};
    auto list = [](const uint8_t *p, uint16_t *out, int n) {
        for (int i = 0; i < n; i++) out[i] = SAVEIMAGE_u16(p + 2 * i);
    };
    s.statsOffset = SAVEIMAGE_u32(b + 12);
    const uint8_t *init = b + 2708;
    s.userCount = init[0];
    list(init + 2, s.userIds, 8);
    list(init + 18, s.userStatus, 8);
    for (int i = 0; i < 6; i++) s.seeds[i] = SAVEIMAGE_u32(init + 36 + 4 * i);
    s.mode = b[2768];
    const uint8_t *sd = b + 2770;
    s.year = sd[0];
    s.secondDivCount = sd[1];
    s.efaQualifierCount = sd[2];
    list(sd + 4, s.secondDiv, 8);
    list(sd + 16, s.nextLeague, 20);
    list(sd + 56, s.cupDraw, 16);
    list(sd + 88, s.history, 96);
    list(sd + 280, s.eccDraw, 32);
    list(sd + 344, s.efaDraw, 32);
    list(sd + 408, s.efaQualifiers, 6);
    list(sd + 424, s.seasonTeams, 32);
    s.seasonTeamCount = sd[488];
    s.customKind = sd[489];
    s.customTeamCount = sd[490];
    list(sd + 492, s.customTeams, 64);
    // 80 records of 6 bytes end at 3872, below the next count at 3874; a larger count is cut to
    // 80.
    for (int i = 0; i < b[3390] && i < 80; i++) {
        const uint8_t *r = b + 3392 + 6 * i;
        s.ot.push_back({r[0], SAVEIMAGE_u16(r + 2), r[4], r[5]});
    }
    const int n = SAVEIMAGE_u16(b + 3874);
    // 1,376 pairs from 3878 end at 6630, where stats begins; 26,880 bytes further on is script, at
    // 33510.
    for (int i = 0; i < n && i < 1376; i++) s.results.push_back({b[3878 + 2 * i], b[3879 + 2 * i]});
    s.stats = b + 6630;
    s.script = b + 33510;
    return s;
}
