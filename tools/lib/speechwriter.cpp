// Writer of the commentary speech bank.
#include "tools/lib/speechwriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "tools/lib/bigwriter.h"
#include "tools/lib/sndstreamwriter.h"

namespace {

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool offTable(const std::vector<SPEECHNAME> &names, size_t clips, std::vector<uint8_t> &str,
              std::vector<uint8_t> &table) {
    table.clear();
    put32(table, static_cast<uint32_t>(names.size()));
    put32(table, static_cast<uint32_t>(clips));
    // All ids come before the first offset. With 2 names of 3 clips, the ids are at 8 and 12 and
    // the offsets start at 16, three for each name.
    for (const SPEECHNAME &n : names) put32(table, n.id);
    for (const SPEECHNAME &n : names) {
        // A failure leaves str and table partly filled; SPEECHWRITER_build then clears its whole
        // output.
        if (n.clips.size() != clips) return false;
        for (const SPEECHCLIP &c : n.clips) {
            // Taken before the clip is appended, so it is the clip's own start.
            put32(table, static_cast<uint32_t>(str.size()));
            const std::vector<uint8_t> bytes = SPEECHWRITER_clip(c);
            str.insert(str.end(), bytes.begin(), bytes.end());
        }
    }
    return true;
}

bool writeFile(const std::string &path, const std::vector<uint8_t> &data) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

std::vector<uint8_t> SPEECHWRITER_clip(const SPEECHCLIP &pcm) {
    // One sound-stream image: the header, the samples in data chunks, the
    // end chunk where the library stops.
    SNDSTREAMFORMAT f;
    f.rate = SPEECHWRITER_RATE;
    f.channels = 1;
    f.format = 8;
    f.frames = static_cast<uint32_t>(pcm.size());
    SNDSTREAMWRITER w;
    // Even an empty clip yields a valid start and end: a 32-byte header chunk and an 8-byte end
    // chunk, padded to 64 bytes.
    w.sound(f, {pcm}, SPEECHWRITER_CHUNKFRAMES);
    std::vector<uint8_t> out = w.bytes();
    while (out.size() % SPEECHWRITER_ALIGN) out.push_back(0);
    return out;
}

int32_t SPEECHWRITER_build(const SPEECHBANK &bank, SPEECHFILES &out) {
    out = SPEECHFILES{};
    // Sorted by id, whatever the order in the bank, which gives the highest id below. The pointers
    // refer into bank.phrases.
    std::map<uint32_t, const SPEECHPHRASE *> byId;
    for (const SPEECHPHRASE &p : bank.phrases) {
        if (!byId.emplace(p.id, &p).second || p.type < -128 || p.type > 127 || p.variants.size() > 255) return 0;
    }
    const uint32_t highest = byId.empty() ? 0 : byId.rbegin()->first;
    // One word beyond the highest id closes the last phrase's sample range. The 64-bit sum can't
    // wrap for ids near the top of 32 bits.
    const uint64_t events = bank.events ? bank.events : static_cast<uint64_t>(highest) + 2;
    if (events > 65535 || (!byId.empty() && events < static_cast<uint64_t>(highest) + 2)) return 0;

    std::vector<uint8_t> offsets;
    out.inf.assign(24, 0);
    // Copies the 11 letters without a terminator; the zeros from assign fill the rest of the
    // 16-byte field.
    std::memcpy(out.inf.data(), "QSPEECHBANK", 11);
    for (int i = 0; i < 4; ++i) out.inf[16 + i] = static_cast<uint8_t>(bank.language >> (8 * i));
    out.inf[20] = static_cast<uint8_t>(events & 0xFF);
    out.inf[21] = static_cast<uint8_t>(events >> 8);
    uint32_t sample = 0;
    for (uint32_t id = 0; id < events; ++id) {
        const auto it = byId.find(id);
        const int32_t type = it == byId.end() ? 0 : it->second->type;
        // The sample number shares its word with the type and has 24 bits. The comma clears out
        // first and then returns 0.
        if (sample > 0xFFFFFF) return out = SPEECHFILES{}, 0;
        // An id without a phrase gets type 0 and the next phrase's first sample, so its range is
        // empty. If phrase 0 has two variants and phrase 3 has one, the five words carry samples
        // 0, 2, 2, 2 and 3.
        put32(out.inf, static_cast<uint32_t>(type & 0xFF) << 24 | sample);
        if (it == byId.end()) continue;
        for (const SPEECHCLIP &clip : it->second->variants) {
            const uint32_t at = static_cast<uint32_t>(out.speech.size());
            if (at / SPEECHWRITER_ALIGN > 0xFFFFFF) return out = SPEECHFILES{}, 0;
            // The division is exact because every clip is padded to the alignment. A clip at byte
            // 64 is stored as 00 00 02.
            const uint32_t units = at / SPEECHWRITER_ALIGN;
            offsets.insert(offsets.end(), {static_cast<uint8_t>(units >> 16), static_cast<uint8_t>(units >> 8),
                                           static_cast<uint8_t>(units)});
            out.sampleOffsets.push_back(at);
            const std::vector<uint8_t> bytes = SPEECHWRITER_clip(clip);
            out.speech.insert(out.speech.end(), bytes.begin(), bytes.end());
            ++sample;
        }
    }
    // Kept apart until now because the offsets must follow the last event word.
    out.inf.insert(out.inf.end(), offsets.begin(), offsets.end());

    std::vector<uint8_t> teamsOff, playersOff;
    // The .str contents are filled while their offset tables are built, so both tables must be
    // done before the archive is packed.
    if (!offTable(bank.teams, SPEECHWRITER_TEAMCLIPS, out.teams, teamsOff) ||
        !offTable(bank.players, SPEECHWRITER_PLAYERCLIPS, out.players, playersOff) ||
        !BIGWRITER_build({BIGMEMBER{"teams.off", teamsOff}, BIGMEMBER{"players.off", playersOff}},
                         BIGWRITEROPTIONS{}, out.big)) {
        out = SPEECHFILES{};
        return 0;
    }
    return 1;
}

int32_t SPEECHWRITER_save(const std::string &dir, const SPEECHBANK &bank) {
    SPEECHFILES files;
    // Nothing is written unless the whole bank builds. After that the first failed write stops the
    // rest, and files already written stay.
    if (!SPEECHWRITER_build(bank, files)) return 0;
    // An empty dir stays empty, so the names are then relative to the current directory.
    const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    return writeFile(base + "speech.inf", files.inf) && writeFile(base + "speech.str", files.speech) &&
           writeFile(base + "teams.str", files.teams) && writeFile(base + "players.str", files.players) &&
           writeFile(base + "audspc.big", files.big);
}
