// Writer of ".bly" screen layouts (see blywriter.h).
#include "tools/lib/blywriter.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Overwrites four bytes in place and never grows the vector, so b must already reach at + 4.
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

BLYRECORD BLY_object(uint8_t type) { return BLY_prop(19, {type}); }

BLYRECORD BLY_prop(uint8_t tag, std::vector<uint32_t> words) {
    BLYRECORD r;
    r.tag = tag;
    r.words = std::move(words);
    return r;
}

BLYRECORD BLY_text(uint8_t tag, const std::string &text, std::vector<uint32_t> more) {
    BLYRECORD r = BLY_prop(tag, std::move(more));
    r.text = text;
    r.hasText = true;
    return r;
}

BLYRECORD BLY_inline(const std::string &text) {
    BLYRECORD r;
    r.tag = 252;
    r.text = text;
    r.hasText = true;
    return r;
}

uint32_t BLY_id(const char *four) {
    uint32_t id = 0;
    // The length is tested before each read, so a null or short string leaves zeros in the low
    // bytes: "AB" gives 0x41420000.
    for (int i = 0; i < 4; ++i) id = id << 8 | static_cast<uint8_t>(four && std::strlen(four) > static_cast<size_t>(i) ? four[i] : 0);
    return id;
}

int32_t BLYWRITER_build(const BLYFILE &file, std::vector<uint8_t> &out) {
    out.clear();
    if (file.artDir.size() > 16) return 0;
    std::vector<uint8_t> stream;
    std::vector<uint32_t> data;
    std::vector<std::pair<size_t, std::string>> strings;  // data word index, text
    int64_t objects = 0;
    for (const BLYRECORD &r : file.records) {
        stream.push_back(r.tag);
        if (r.tag == 255) continue;
        if (r.tag == 252) {
            // 253 ends the inline string in the stream, so one within the text would cut it short.
            if (r.text.find('\xFD') != std::string::npos) return 0;
            stream.insert(stream.end(), r.text.begin(), r.text.end());
            stream.push_back(253);
            continue;
        }
        const size_t words = r.words.size() + (r.hasText ? 1 : 0);
        // The count byte is signed, so 127 is its largest positive value; the string's offset word
        // counts towards it.
        if (words > 127) return 0;
        if (r.hasText && r.text.find('\0') != std::string::npos) return 0;
        stream.push_back(static_cast<uint8_t>(r.rawCount ? r.count : static_cast<int8_t>(words)));
        if (r.hasText) {
            // String positions depend on the final stream and data sizes, so a zero word holds the
            // place and its index is kept for patching.
            strings.emplace_back(data.size(), r.text);
            data.push_back(0);
        }
        data.insert(data.end(), r.words.begin(), r.words.end());
        if (r.tag == 19) ++objects;
    }
    if (file.endTag) stream.push_back(255);
    const int64_t count = file.objectCount >= 0 ? file.objectCount : objects;
    if (count > 0xFFFF) return 0;
    const size_t streamEnd = 32 + stream.size();
    // Rounds up to a multiple of four: 5 stream bytes end at 37, so the data starts at 40.
    const size_t dataAt = (streamEnd + 3) & ~size_t{3};
    size_t stringsAt = dataAt + 4 * data.size();
    size_t total = stringsAt;
    // The extra byte is the string's NUL, supplied by the zero fill of out.
    for (const auto &s : strings) total += s.second.size() + 1;
    if (total > 0xFFFFFFFFu) return 0;
    out.assign(total, 0);
    put32(out, 4, static_cast<uint32_t>(count));
    // A given dataOffset changes only this header field; the words still go to dataAt.
    put32(out, 8, static_cast<uint32_t>(file.dataOffset >= 0 ? file.dataOffset : static_cast<int64_t>(dataAt)));
    out[14] = static_cast<uint8_t>(file.edition);
    out[15] = static_cast<uint8_t>(file.edition >> 8);
    std::memcpy(out.data() + 16, file.artDir.data(), file.artDir.size());
    std::memcpy(out.data() + 32, stream.data(), stream.size());
    for (const auto &[word, text] : strings) {
        // The offset must be in data before the loop below copies the words into out.
        data[word] = static_cast<uint32_t>(stringsAt);
        std::memcpy(out.data() + stringsAt, text.data(), text.size());
        stringsAt += text.size() + 1;
    }
    for (size_t i = 0; i < data.size(); ++i) put32(out, dataAt + 4 * i, data[i]);
    // Cutting comes last, so the header and string offsets still describe the whole file.
    if (file.truncateTo && file.truncateTo < out.size()) out.resize(file.truncateTo);
    return 1;
}

int32_t BLYWRITER_save(const char *path, const BLYFILE &file) {
    std::vector<uint8_t> bytes;
    if (!BLYWRITER_build(file, bytes)) return 0;
    FILE *f = std::fopen(path, "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes, so its failure also fails the save.
    if (f && std::fclose(f) != 0) ok = false;
    return ok ? 1 : 0;
}
