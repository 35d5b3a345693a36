// Writers of the event-module system's images: system images (routes,
// events, globals) and module banks (modules of components with their
// connections and data, a stream table, embedded sound banks), for test
// fixtures, fuzz seeds and data sets.  The layouts are described in
// sound/cmn/sndaems.h.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// Static record size of each component type (0 for types that do not exist).
extern const uint8_t VIVA_staticsize[33];

struct VIVACONN {
    uint16_t target;  // component index in the module
    uint16_t cell;    // input cell of the target
};

struct VIVACOMPONENT {
    uint32_t id = 0;
    uint8_t type = 0;
    uint8_t inputs = 0;
    std::vector<std::vector<VIVACONN>> outputs;  // connections of each output
    std::vector<uint8_t> fields;                 // the record from +12 on
    struct Blob {
        uint32_t at;          // record offset that receives the blob's offset
        std::vector<uint8_t> bytes;
        bool list = false;    // a list record: its first word gets the blob's offset + 8 added
    };
    std::vector<Blob> blobs;
    int32_t outputcount = -1;  // the record's outputs byte; -1 = outputs.size()

    // Fields by record offset (12 and up).
    VIVACOMPONENT &i32(uint32_t at, int32_t v);
    VIVACOMPONENT &i16(uint32_t at, int16_t v);
    VIVACOMPONENT &u8(uint32_t at, uint8_t v);
    // Data placed in the image, its offset written at record offset at.
    VIVACOMPONENT &data(uint32_t at, const std::vector<uint8_t> &bytes);
    // A player's sound list (at +12): the sound numbers.
    VIVACOMPONENT &sounds(const std::vector<uint16_t> &numbers);
    // Envelope points (at +12, count at +16): (duration ms, level) pairs.
    VIVACOMPONENT &points(const std::vector<std::pair<uint32_t, int32_t>> &p);
    VIVACOMPONENT &connect(int32_t output, uint16_t target, uint16_t cell);
};

struct VIVAMODULE {
    uint16_t id = 0;
    int16_t maxinstances = 1;
    int16_t mode = 1;             // 0 the 100 Hz timer, 1 after every event operation
    int32_t event = 0;            // the owning event
    int64_t storedlinks = -1;     // version 8 and up; -1 = counted
    int64_t storedevaluated = -1;
    std::vector<VIVACOMPONENT> components;
    // Appends a component; the reference is valid until the next add.
    VIVACOMPONENT &add(uint32_t id, uint8_t type, uint8_t inputs);
};

struct VIVASTREAMENTRY {
    uint16_t hold = 0;
    int8_t priority = 0;
    uint8_t flags = 0;            // bit 0: the sound has a loop section
    uint32_t start = 0;
    uint32_t loop = 0;
};

class VIVABANKWRITER {
  public:
    explicit VIVABANKWRITER(int32_t version = 9, uint16_t bankid = 1) : version_(version), bankid_(bankid) {}
    VIVAMODULE &module(uint16_t id);
    void banka(const std::vector<uint8_t> &image) { banka_ = image; }
    void bankb(const std::vector<uint8_t> &image) { bankb_ = image; }
    void stream(const VIVASTREAMENTRY &e) { streams_.push_back(e); }
    // An entry of the 12-byte table at +44: words 0, 4 and 8.
    void tableentry(uint32_t w0, uint32_t w4, uint32_t w8) { table_.push_back({w0, w4, w8}); }
    std::vector<uint8_t> finish() const;
    std::vector<VIVAMODULE> modules;

  private:
    int32_t version_;
    uint16_t bankid_;
    std::vector<uint8_t> banka_, bankb_;
    std::vector<VIVASTREAMENTRY> streams_;
    std::vector<std::vector<uint32_t>> table_;
};

struct VIVAROUTE {
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;
    uint16_t bank = 0;
    uint16_t module = 0;
    uint32_t component = 0;
};

struct VIVAEVENT {
    std::vector<std::vector<uint32_t>> params;  // parameter route indices of each parameter
    std::vector<uint32_t> begin, update, end;   // trigger route indices
};

struct VIVASYSTEM {
    std::vector<VIVAROUTE> params;    // parameter routes
    std::vector<VIVAROUTE> triggers;  // trigger routes (no range)
    std::vector<VIVAEVENT> events;
    std::vector<std::vector<uint32_t>> globals;
    std::vector<uint8_t> finish() const;
};
