// Precompiled render methods (Compile, Release) and the load-time chaining
// of consecutive primitives (Optimize).
#include <cstring>

#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/rendermethod.h"
#include "vexo/ps2/runtime/src/rmprogram.h"

namespace VEXOInternal {
ChainState gChain;
}

namespace {
using namespace VEXOInternal;
using VEXO::GeoPrim;
using VEXO::RenderMethod;

const char COMPILED_NAME[] = "Hand Compiled.";
constexpr int32_t MAX_JUMPS = 65536;
constexpr uint32_t MB64 = 64u << 20;

// Calls fn(p) for each command word of a program in the order Draw reads
// them, following jumps.
template <typename Fn>
void eachCommand(const uint32_t *p, Fn fn) {
    int32_t jumps = 0;
    while (p && *p) {
        const uint32_t op = RMOp(*p);
        if (op == RM_JUMP || op == RM_JUMPHIGH) {
            if (++jumps > MAX_JUMPS) return;
            p = static_cast<const uint32_t *>(
                EEMAP_ptr((op == RM_JUMPHIGH ? MB64 : 0u) + (*p & 0xFFFFFFu) * 4u));
            continue;
        }
        fn(p);
        p += 1 + RMOperands(p);
    }
}

uint32_t roundQuad(uint32_t words) { return (words + 3) & ~3u; }

// Bytes and elements of a parameter transfer in g.
void transfer(const GeoPrim *g, uint32_t desc, uint32_t slots, uint32_t &elements, uint32_t &bytes,
              const void *&data) {
    const uint32_t p = desc & 0xFF;
    elements = bytes = 0;
    data = nullptr;
    if (p >= slots) return;
    const VEXO::GeoPrimSlot &s = g->Slots()[p];
    elements = s.mCount * (desc >> 16 & 0xFF);
    bytes = elements * (desc >> 8 & 0xFF);
    data = s.mpData;
    // A slot naming more bytes of a published variable than it holds sends
    // none of them.
    if (bytes && !VEXO::DynamicLoader::PublishedHolds(data, bytes)) {
        elements = bytes = 0;
        data = nullptr;
    }
}
}  // namespace

int32_t VEXO::RenderMethod::Compile(GeoPrim *g) {
    if (!g || !g->mpMethod) return 0;
    if (g->mpMethod->mpSource) {
        Print("Will not compile a compiled render method!\n");
        return 1;
    }
    uint32_t slots = 0;
    for (const RenderMethodParam *p = mpParams; p && p->mpName; ++p) ++slots;

    // Sizing, in 32-bit words.
    uint32_t commands = 5, data = 8;
    eachCommand(mpProgram, [&](const uint32_t *p) {
        const uint32_t op = RMOp(*p), n = RMCount(*p);
        if (op == RM_MICROCODE) commands += 2;
        else if (op == RM_TEXTURES) commands += 1 + n;
        else if (op >= RM_PARAMTEX && op <= RM_PARAMCOPY) commands += 3 + n;
        else if (op == RM_RAW) data += n > 4 ? n - 4 : 0;
        else if (op == RM_PARAMREF) {
            uint32_t elements, bytes;
            const void *src;
            transfer(g, p[1], slots, elements, bytes, src);
            data += n + roundQuad((bytes + 3) / 4);
        }
    });
    commands = roundQuad(commands);
    data = roundQuad(data);

    void *block = VEXOInternal::VEXOMalloc(sizeof(RenderMethod), "VEXO::RenderMethod");
    if (!block) return 0;
    RenderMethod *compiled = static_cast<RenderMethod *>(block);
    std::memcpy(compiled, this, sizeof *this);
    const uint32_t bytes = (commands + data) * 4;
    // Allocate stops the program with a message when the heap is exhausted.
    uint32_t *buffer = static_cast<uint32_t *>(VEXOInternal::Allocate(bytes, "VEXO::Layer Data"));
    if (!buffer) {
        // Only when the stop hook returned: g keeps its method.
        VEXOInternal::VEXOFree(compiled, sizeof(RenderMethod));
        return 0;
    }
    std::memset(buffer, 0, bytes);
    uint32_t *cmd = buffer, *section = buffer + commands, *out = section + 8;

    bool opened = false;
    eachCommand(mpProgram, [&](const uint32_t *p) {
        const uint32_t op = RMOp(*p), n = RMCount(*p);
        uint32_t elements, size;
        const void *src;
        switch (op) {
        case RM_MICROCODE:
            cmd[0] = p[0];
            cmd[1] = p[1];
            cmd += 2;
            break;
        case RM_TEXTURES:
            std::memcpy(cmd, p, (1 + n) * 4u);
            cmd += 1 + n;
            break;
        case RM_PARAMTEX:
        case RM_PARAMSTATE:
        case RM_PARAMCOPY: {
            if (!opened) *cmd++ = RMWord(RM_OPEN);
            opened = true;
            transfer(g, p[1], slots, elements, size, src);
            const uint32_t addr = EEMAP_addr(src);
            if (op == RM_PARAMTEX) {
                *cmd++ = RMWord(RM_TARREGS, n, 0);
                *cmd++ = addr;
            } else {
                const uint32_t words = (size + 3) / 4, padded = roundQuad(words);
                *cmd++ = RMWord(op == RM_PARAMSTATE ? RM_COPYSTATE : RM_COPY, n, padded - words);
                *cmd++ = padded / 2;
                *cmd++ = addr;
            }
            if (n) {
                std::memcpy(cmd, p + 2, n * 4u);
                cmd[n - 1] |= (elements & 0xFF) << 16;
                cmd += n;
            }
            break;
        }
        case RM_RAW:
            if (n > 4) {
                std::memcpy(out, p + 5, (n - 4) * 4u);
                out += n - 4;
            }
            break;
        case RM_PARAMREF: {
            transfer(g, p[1], slots, elements, size, src);
            if (n) {
                std::memcpy(out, p + 2, n * 4u);
                out[n - 1] |= (elements & 0xFF) << 16;
                out += n;
            }
            if (size && src) std::memcpy(out, src, size);
            out += roundQuad((size + 3) / 4);
            break;
        }
        default:
            break;
        }
    });
    *cmd++ = RMWord(RM_CLOSE);
    *cmd++ = RMWord(RM_CALLBLOCK, 2);
    *cmd++ = EEMAP_addr(section);
    *cmd = 0;
    // The data section: called from the list, it returns there after its
    // words.
    const uint64_t call = RMTag(0, DMAID_CALL, EEMAP_addr(section + 4));
    const uint64_t ret = RMTag(data / 4 - 2, DMAID_RET);
    std::memcpy(section, &call, 8);
    std::memcpy(section + 4, &ret, 8);

    compiled->mpSource = this;
    compiled->mpProgram = buffer;
    compiled->mSize = bytes;
    compiled->mpName = COMPILED_NAME;
    g->mpMethod = compiled;
    return 1;
}

void VEXO::RenderMethod::Release(GeoPrim *g) {
    RenderMethod *m = g ? g->mpMethod : nullptr;
    if (!m || !m->mpSource) {
        Print("Will not release an uncompiled render method!\n");
        return;
    }
    RenderMethod *root = m->mpSource;
    while (root->mpSource) root = root->mpSource;
    VEXOInternal::VEXOFree(const_cast<uint32_t *>(m->mpProgram), m->mSize);
    delete m;
    g->mpMethod = root;
}

namespace {
bool isCall0(const uint64_t *block) { return block && (block[0] & 0xFFFFFFFFull) == (uint64_t{DMAID_CALL} << 28); }

// The tag that ends the block starting at tag: the first RET, REFE or END
// found stepping over the data of CNT and CALL tags and following NEXT; null
// when there is none within the walk's bound.
// A NEXT tag to target means the block runs on into it already (the same
// primitives chained before): null then too.
uint64_t *endingTag(uint64_t *tag, uint32_t target) {
    for (int32_t steps = 0; tag && steps < 1 << 20; ++steps) {
        const uint64_t t = tag[0];
        const uint32_t id = t >> 28 & 7, qwc = t & 0xFFFF;
        switch (id) {
        case DMAID_RET:
        case DMAID_REFE:
        case 7:
            return tag;
        case DMAID_CNT:
        case DMAID_CALL:
            tag += 2 * (1 + qwc);
            break;
        case DMAID_NEXT:
            if (static_cast<uint32_t>(t >> 32) == target) return nullptr;
            tag = static_cast<uint64_t *>(EEMAP_ptr(static_cast<uint32_t>(t >> 32)));
            break;
        default:
            tag += 2;
            break;
        }
    }
    return nullptr;
}
}  // namespace

int32_t VEXO::RenderMethod::Optimize(GeoPrim *g, int32_t k) {
    ChainState &c = gChain;
    bool own = false;
    if (k == 0) {
        c.mpPrevEnd = nullptr;
        c.mpPrevCall = nullptr;
        own = true;
    }
    // Every scan starts without a call block: one left from an earlier
    // program would chain this one's data to the wrong block.
    c.mpCurCall = nullptr;
    uint32_t *p = const_cast<uint32_t *>(g->mpMethod->mpProgram);
    // A jump ends the scan: it is this program's end, chained before.
    while (*p && RMOp(*p) != RM_JUMP && RMOp(*p) != RM_JUMPHIGH) {
        const uint32_t op = RMOp(*p);
        if ((op >= 1 && op <= 15 && op != RM_SELECTMICROCODE && op != RM_CALLBLOCK) || (op >= 18 && op <= 21) ||
            op == RM_PARAMCOPY || op == RM_PARAMREF || op == RM_COPYVARIATION)
            own = true;
        if (op == RM_SELECTMICROCODE || op == RM_PARAMSTATE) own = true;
        if (op == RM_CALLBLOCK) c.mpCurCall = static_cast<uint64_t *>(EEMAP_ptr(p[1]));
        p += 1 + RMOperands(p);
    }
    uint32_t *end = p;

    if (!own && isCall0(c.mpCurCall) && c.mpPrevCall) {
        ++c.mMerged;
        int32_t m = 0;
        while ((c.mpCurCall[2 * m] >> 28 & 7) == DMAID_CALL) ++m;
        for (int32_t i = 0; i < m; ++i) {
            if ((c.mpPrevCall[2 * i] >> 28 & 7) != DMAID_CALL) break;
            uint64_t *block = static_cast<uint64_t *>(EEMAP_ptr(static_cast<uint32_t>(c.mpPrevCall[2 * i] >> 32)));
            uint64_t *last = endingTag(block, static_cast<uint32_t>(c.mpCurCall[2 * i] >> 32));
            if (!last) continue;
            *last = (*last & 0x0FFFFFFFull) | uint64_t{DMAID_NEXT} << 28 | (c.mpCurCall[2 * i] >> 32) << 32;
        }
        c.mpPrevCall = c.mpCurCall;
        return 0;
    }
    const uint32_t address = EEMAP_addr(g->mpMethod->mpProgram);
    int32_t result = 1;
    if (c.mpPrevEnd) {
        if (address < 2 * MB64) {
            *c.mpPrevEnd = RMWord(address < MB64 ? RM_JUMP : RM_JUMPHIGH) | ((address / 4) & 0xFFFFFFu);
            result = 0;
        }
    }
    c.mpPrevEnd = end;
    c.mpPrevCall = isCall0(c.mpCurCall) ? c.mpCurCall : nullptr;
    return result;
}
