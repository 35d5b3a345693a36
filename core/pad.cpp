// Pads, multitap and actuators.
#include "core/pad.h"

#include <cstdio>
#include <cstring>

#include "core/key.h"
#include "core/kova.h"
#include "core/synctask.h"
#include "platform/iop/iop.h"
#include "platform/pad/pad.h"

namespace {

// Runs eight pads, two ports with four slots each, through a state machine that identifies them,
// sets up their motors, analog mode and pressure, and then reads them. PAD_init opens the ports
// and registers PAD_update, and each PAD_update call takes every slot one step further without
// waiting for a pad. The results land in the controllers array, from which the query functions
// answer. INPUT_getstate turns the same data into device records held in two static buffers.
// PAD_restore undoes PAD_init and leaves it ready to be called again.
constexpr const char *DEFAULTPREFIX = "host0:/usr/local/sce/iop/modules/";
// Motor 0 takes the first direct data byte, motor 1 the second.
constexpr uint8_t ACTALIGN[PAD_ACT_SIZE] = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF};

// PAD_init reads the module options, so they must be set before it; the analog flag is read during
// identification and also affects pads found later.
PADCONFIG padconfig = {1, 0, 1, DEFAULTPREFIX};
CONTROLLERtag controllers[PAD_COUNT];
// The pad library keeps using a slot's buffer for as long as its port is open, hence static
// storage with DMA alignment.
alignas(PAD_DMA_BUFFER_ALIGN) uint8_t padbuffers[PAD_COUNT][PAD_DMA_BUFFER_SIZE];
int32_t padstarted = 0;
int32_t padmodules[2];  // ids of the loaded pad and multitap modules, 0 when not loaded
int32_t mtapopened[2];

uint8_t inputdesc[INPUT_DESCSIZE];
uint8_t inputdata[INPUT_DATASIZE];

// Pressure byte of each button bit, -1 for the buttons without pressure.
constexpr int8_t PRESSUREINDEX[16] = {10, 11, 8, 9, 4, 5, 6, 7, -1, -1, -1, -1, 2, 0, 3, 1};

bool validpad(int32_t pad) { return pad >= 0 && pad < PAD_COUNT; }

void loadmodule(int32_t index, const char *format) {
    char path[256];
    int32_t n = std::snprintf(path, sizeof path, format, padconfig.moduleprefix ? padconfig.moduleprefix : "");
    // snprintf returns the length the full path needs, so 256 or more means it was cut, and a cut
    // path is not loaded.
    if (n < 0 || n >= static_cast<int32_t>(sizeof path)) return;
    int32_t id = sceSifLoadModule(path, 0, nullptr);
    if (id > 0) padmodules[index] = id;
}

// Clearing each id keeps a module from being unloaded twice.
void unloadmodules() {
    for (int32_t &id : padmodules) {
        if (id > 0) sceSifUnloadModule(id);
        id = 0;
    }
}

void closeports() {
    for (int32_t port = 0; port < 2; port++) {
        for (int32_t slot = 0; slot < 4; slot++) scePadPortClose(port, slot);
        if (mtapopened[port]) sceMtapPortClose(port);
        mtapopened[port] = 0;
    }
}

// The motor set-up of states 40 and 74: a pad without motors is digital; the
// alignment is sent either way and, once accepted, the state moves on by one.
void motorstep(CONTROLLERtag &c, int32_t port, int32_t slot, int32_t slotstate) {
    // Commands go out only to a settled pad; otherwise the state stays and the next step tries
    // again.
    if (slotstate != PAD_STATE_STABLE) return;
    if (scePadInfoAct(port, slot, -1, 0) == 0) {
        c.type = PADTYPE_DIGITAL;
        c.connstate = PADCONN_STABLE;
    }
    // From 40 this gives 41 and from 74 it gives 75, the matching wait states. A pad without
    // motors goes from 'c' (99) to 100, which has no case of its own, so the default branch reads
    // it and a good read sets PADCONN_STABLE.
    if (scePadSetActAlign(port, slot, ACTALIGN) == 1) c.connstate = static_cast<uint8_t>(c.connstate + 1);
}

void readpad(CONTROLLERtag &c, int32_t port, int32_t slot, int32_t slotstate) {
    if (slotstate != PAD_STATE_STABLE && slotstate != PAD_STATE_FINDPAD) return;
    uint8_t d[PAD_READ_SIZE] = {};
    // Without new data the previous buttons and sticks stay in the record.
    if (scePadRead(port, slot, d) <= 0) return;
    if (d[0] == 0) {
        c.connstate = PADCONN_STABLE;
        // The pad sends 0 for a pressed button, high byte first. Bytes 0xFF and 0xBF form 0xFFBF,
        // which inverts to 0x0040, the cross.
        c.buttons = static_cast<uint16_t>(~(d[2] * 256 + d[3]));
        // The low four bits of the mode byte count 16-bit words: 0x73 gives 6 bytes, 0x79 gives
        // 18. The cap of 16 is the room for 4 stick and 12 pressure bytes; more would run past the
        // end of the record.
        int32_t n = (d[1] & 0xF) * 2;
        if (n > 16) n = 16;
        // The sticks and the pressure bytes follow each other in the record.
        std::memcpy(c.sticks, d + 4, static_cast<size_t>(n));
    }
    // A changed mode, such as 0x73 to 0x41, needs a new identification. This must follow the
    // assignment of PADCONN_STABLE above, which would otherwise hide it; a stored 0 means there is
    // nothing to compare with yet.
    if (d[1] != 0 && c.modebyte != 0 && d[1] != c.modebyte) c.connstate = PADCONN_IDENTIFY;
    c.modebyte = d[1];
}

void iUpdateControllerBuf(int32_t port, int32_t slot) {
    CONTROLLERtag &c = controllers[port * 4 + slot];
    int32_t st = scePadGetState(port, slot);
    // This overrides whatever state the slot was in, so unplugging a pad during set-up starts it
    // over.
    if (st == PAD_STATE_DISCONN) {
        c.type = PADTYPE_NONE;
        c.connstate = PADCONN_IDENTIFY;
    }
    switch (c.connstate) {
    case PADCONN_IDENTIFY: {
        if (st != PAD_STATE_STABLE && st != PAD_STATE_FINDPAD) break;
        int32_t cur = scePadInfoMode(port, slot, PAD_MODECURID, 0);
        // Id 0 means the pad has not reported its mode yet, so the slot stays here and asks again
        // at the next step.
        if (cur == 0) break;
        int32_t ext = scePadInfoMode(port, slot, PAD_MODECUREXID, 0);
        c.mode = static_cast<uint8_t>(cur);
        c.extmode = static_cast<uint8_t>(ext);
        // With the analog option on, a pad reporting 4 takes the path 40, 41, 10 and back to 0;
        // once it then reports 7, it goes on to the pressure check at 70.
        if (ext == 4) {
            c.connstate = PADCONN_MOTORS;
        } else if (ext == 7) {
            c.connstate = PADCONN_PRESSURE;
        } else {
            c.type = (ext == 0 && cur == 4) ? PADTYPE_DIGITAL : PADTYPE_OTHER;
            c.connstate = PADCONN_STABLE;
        }
        break;
    }
    case PADCONN_MODEWAIT:
        // The mode switch changes the pad's ids, so they are read again as soon as the command has
        // finished.
        if (st != PAD_STATE_EXECCMD) c.connstate = PADCONN_IDENTIFY;
        break;
    case PADCONN_MOTORS:
    case PADCONN_MOTORS2SET:
        motorstep(c, port, slot, st);
        break;
    case PADCONN_MOTORWAIT: {
        int32_t rs = scePadGetReqState(port, slot);
        // A failed request is sent again from the previous state, and one still running leaves the
        // state alone until a later step.
        if (rs == PAD_RSTAT_FAILED) {
            c.connstate = PADCONN_MOTORS;
        } else if (rs == PAD_RSTAT_COMPLETE) {
            if (padconfig.analog) {
                if (scePadSetMainMode(port, slot, PAD_MMODE_ANALOG, PAD_MMODE_LOCK) == 1)
                    c.connstate = PADCONN_MODEWAIT;
            } else {
                c.type = PADTYPE_ACTUATORS;
                c.connstate = PADCONN_STABLE;
            }
        }
        break;
    }
    case PADCONN_PRESSURE:
        if (scePadInfoPressMode(port, slot) == 1) {
            // The state is set before the request, so that a refusal is retried from
            // PADCONN_PRESSENTER without asking about support again.
            c.connstate = PADCONN_PRESSENTER;
            if (scePadEnterPressMode(port, slot) == 1) c.connstate = PADCONN_PRESSWAIT;
        } else {
            c.type = PADTYPE_ANALOG;
            c.connstate = PADCONN_STABLE;
        }
        break;
    case PADCONN_PRESSENTER:
        if (scePadEnterPressMode(port, slot) == 1) c.connstate = PADCONN_PRESSWAIT;
        break;
    case PADCONN_PRESSWAIT: {
        int32_t rs = scePadGetReqState(port, slot);
        if (rs == PAD_RSTAT_FAILED) {
            c.connstate = PADCONN_PRESSENTER;
        } else if (rs == PAD_RSTAT_COMPLETE) {
            c.type = PADTYPE_PRESSURE;
            c.connstate = PADCONN_STABLE;
        }
        break;
    }
    case PADCONN_MOTORS2:
        if (st == PAD_STATE_STABLE) c.connstate = PADCONN_MOTORS2SET;
        break;
    case PADCONN_MOTORS2WAIT: {
        int32_t rs = scePadGetReqState(port, slot);
        // Completion gives 76, which has no case, so the default branch reads the pad and a good
        // read sets PADCONN_STABLE.
        if (rs == PAD_RSTAT_FAILED)
            c.connstate = PADCONN_MOTORS2SET;
        else if (rs == PAD_RSTAT_COMPLETE)
            c.connstate = PADCONN_MOTORS2WAIT + 1;
        break;
    }
    default:
        readpad(c, port, slot, st);
        break;
    }
}

void putword(uint8_t *record, int32_t offset, uint32_t value) { std::memcpy(record + offset, &value, 4); }

// Longer text is cut to 259 characters plus the terminator, so the name field ends at 280, where
// the model field begins.
void putstring(uint8_t *record, int32_t offset, const char *text) {
    std::snprintf(reinterpret_cast<char *>(record + offset), 260, "%s", text);
}

// The record is cleared first, so an absent device is described by kind 0, INPUTKIND_NONE.
void describe(int32_t device) {
    std::memset(inputdesc, 0, sizeof inputdesc);
    if (device == 8) {
        if (KEY_iskeyboardemulated()) return;
        putword(inputdesc, 0, INPUTKIND_KEYBOARD);
        putword(inputdesc, 4, 1);
        putstring(inputdesc, INPUT_NAMEOFFSET, "USB Keyboard");
        return;
    }
    if (!validpad(device) || !PAD_active(device)) return;
    int32_t type = controllers[device].type;
    putword(inputdesc, 0, INPUTKIND_PAD);
    putword(inputdesc, 4, 1);
    if (type == PADTYPE_ANALOG || type == PADTYPE_PRESSURE) {
        // 27 is 1 + 2 + 8 + 16: bit n stands for data word n + 1.
        putword(inputdesc, 8, 27);  // stick words 1, 2, 4 and 5 of the data record
        putword(inputdesc, 12, 0xFFFF);
    } else if (type == PADTYPE_DIGITAL || type == PADTYPE_ACTUATORS) {
        putword(inputdesc, 12, 0x9FFF);
    }
    char name[32];
    std::snprintf(name, sizeof name, "Controller %d", static_cast<int>(device));
    putstring(inputdesc, INPUT_NAMEOFFSET, name);
    const char *model = type == PADTYPE_DIGITAL                                  ? "Standard"
                        : type == PADTYPE_ACTUATORS || type == PADTYPE_ANALOG ? "Dual Shock"
                        : type == PADTYPE_PRESSURE                            ? "Dual Shock 2"
                                                                              : "";
    putstring(inputdesc, INPUT_MODELOFFSET, model);
}

void fillData(int32_t device) {
    std::memset(inputdata, 0, sizeof inputdata);
    if (device == 8) {
        putword(inputdata, 0, INPUTKIND_KEYBOARD);
        // KEY_getstate(6) yields an address as an integer; the 256 bytes after the kind word fill
        // the record's 260 exactly.
        std::memcpy(inputdata + 4, reinterpret_cast<const void *>(KEY_getstate(6)), 256);
        return;
    }
    if (!validpad(device)) return;
    const CONTROLLERtag &c = controllers[device];
    // Only the type is tested, not PAD_active, so the last reading is still given while a known
    // pad is being identified again.
    if (c.type < PADTYPE_DIGITAL) return;
    putword(inputdata, 0, INPUTKIND_PAD);
    for (int32_t bit = 0; bit < 16; bit++) {
        uint8_t v = (c.buttons >> bit) & 1 ? 255 : 0;
        // With pressure, bit 0 (L2) takes pressure[10]; Start, whose index is -1, keeps 0 or 255.
        if (c.type == PADTYPE_PRESSURE && PRESSUREINDEX[bit] >= 0) v = c.pressure[PRESSUREINDEX[bit]];
        inputdata[INPUT_BUTTONOFFSET + bit] = v;
    }
    if (c.type == PADTYPE_ANALOG || c.type == PADTYPE_PRESSURE) {
        putword(inputdata, 4, c.sticks[2]);
        putword(inputdata, 8, c.sticks[3]);
        putword(inputdata, 16, c.sticks[0]);
        putword(inputdata, 20, c.sticks[1]);
    }
}

}  // namespace

void PAD_setconfigopts(const PADCONFIG *opts) {
    // The prefix is copied as a pointer, so its text must stay valid until PAD_init has used it.
    if (opts) padconfig = *opts;
}

void PAD_getconfigopts(PADCONFIG *opts) {
    if (opts) *opts = padconfig;
}

int32_t PAD_init() {
    if (padstarted) return 1;
    if (padconfig.loadmodules) {
        loadmodule(0, "%spadman.irx");
        loadmodule(1, "%smtapman.irx");
    }
    // Zero is PADCONN_IDENTIFY, so every slot starts with identification.
    std::memset(controllers, 0, sizeof controllers);
    sceMtapInit();
    scePadInit(0);
    for (int32_t port = 0; port < 2; port++) {
        // A multitap port that does not open is only noted for closeports; a slot that does not
        // open ends the start.
        mtapopened[port] = sceMtapPortOpen(port) == 1;
        for (int32_t slot = 0; slot < 4; slot++) {
            if (scePadPortOpen(port, slot, padbuffers[port * 4 + slot]) != 1) {
                // Leave nothing open behind, so that a later PAD_init starts clean.
                closeports();
                scePadEnd();
                unloadmodules();
                return 0;
            }
        }
    }
    // Registered last, so the task never runs on ports that are only partly open.
    SYNCTASK_add(PAD_update, 0, 0);
    padstarted = 1;
    KOVA_addexit(PAD_restore);
    return 1;
}

void PAD_restore() {
    if (!padstarted) return;
    // The task goes first, since it would otherwise poll closed ports; the modules go last because
    // the library calls before them depend on them.
    SYNCTASK_del(PAD_update);
    closeports();
    scePadEnd();
    unloadmodules();
    padstarted = 0;
}

int32_t PAD_update(int32_t, int32_t) {
    for (int32_t port = 0; port < 2; port++)
        for (int32_t slot = 0; slot < 4; slot++) iUpdateControllerBuf(port, slot);
    return 0;
}

CONTROLLERtag *PAD_getdataptr(int32_t pad) { return validpad(pad) ? &controllers[pad] : nullptr; }

int32_t PAD_getpadtype(int32_t pad) { return validpad(pad) ? controllers[pad].type : PADTYPE_NONE; }

int32_t PAD_active(int32_t pad) {
    if (!validpad(pad)) return 0;
    const CONTROLLERtag &c = controllers[pad];
    // The mode byte is 0 until the first read, so a pad that has just become stable is not active
    // yet.
    return c.connstate == PADCONN_STABLE && (c.modebyte == 0x41 || c.modebyte == 0x73 || c.modebyte == 0x79);
}

int32_t PAD_state(int32_t pad) { return PAD_active(pad) ? controllers[pad].buttons : 0; }

int32_t PAD_scan(int32_t mask) {
    for (int32_t pad = 0; pad < PAD_COUNT; pad++)
        if (PAD_active(pad) && (controllers[pad].buttons & mask)) return 1;
    return 0;
}

int32_t PAD_eventpress(int32_t pad) {
    if (!PAD_active(pad)) return 0;
    CONTROLLERtag &c = controllers[pad];
    // With 0x0040 seen before and 0x0050 now, only 0x0010 is returned. Each press is reported once
    // per pad, so two callers would take presses from each other.
    int32_t pressed = c.buttons & ~c.prevbuttons;
    c.prevbuttons = c.buttons;
    return pressed;
}

uint8_t *PAD_getstickinfo(int32_t pad) {
    int32_t type = PAD_getpadtype(pad);
    return type == PADTYPE_ANALOG || type == PADTYPE_PRESSURE ? controllers[pad].sticks : nullptr;
}

uint8_t *PAD_getpressureinfo(int32_t pad) {
    return PAD_getpadtype(pad) == PADTYPE_PRESSURE ? controllers[pad].pressure : nullptr;
}

int32_t PAD_getbuttonpressure(int32_t pad, int32_t button) {
    if (PAD_getpadtype(pad) != PADTYPE_PRESSURE) return 0;
    // The button must be a single bit; a combination matches nothing and gives 0.
    for (int32_t bit = 0; bit < 16; bit++)
        if (button == (1 << bit)) return PRESSUREINDEX[bit] >= 0 ? controllers[pad].pressure[PRESSUREINDEX[bit]] : 0;
    return 0;
}

int32_t PAD_setmode(int32_t pad, int32_t mode, int32_t lock) {
    // From now on identification leaves the mode to the caller.
    padconfig.analog = 0;
    int32_t type = PAD_getpadtype(pad);
    // This also turns away invalid pad numbers, whose type is PADTYPE_NONE, before the number is
    // used as an index.
    if (type < PADTYPE_ACTUATORS) return 0;
    if (scePadSetMainMode(pad / 4, pad % 4, mode, lock) != 1) return 0;
    CONTROLLERtag &c = controllers[pad];
    // Old presses are dropped, because no read takes place until the pad has been identified
    // again.
    c.buttons = 0;
    c.connstate = PADCONN_MODEWAIT;
    return 1;
}

int32_t PAD_setactuator(int32_t pad, int32_t motor, int32_t value) {
    if (!validpad(pad) || !(controllers[pad].extmode & 0x04) || motor < 0 || motor > 1) return 0;
    CONTROLLERtag &c = controllers[pad];
    // Stored before sending, because the bytes sent are taken from the record itself; only the low
    // 8 bits count, so 256 becomes 0.
    c.actuator[motor] = static_cast<uint8_t>(value);
    // The six record bytes from motor 0 on; the alignment makes the pad use
    // only the first two.
    scePadSetActDirect(pad / 4, pad % 4, reinterpret_cast<const uint8_t *>(&c) + offsetof(CONTROLLERtag, actuator));
    return 1;
}

int32_t PAD_getactuator(int32_t pad, int32_t motor) {
    if (!validpad(pad) || !(controllers[pad].extmode & 0x04) || motor < 0 || motor > 1) return 0;
    // This is the value last stored by PAD_setactuator, not one asked from the pad.
    return controllers[pad].actuator[motor];
}

int32_t PAD_isstable(int32_t pad) {
    if (!validpad(pad)) return 0;
    CONTROLLERtag &c = controllers[pad];
    // An empty slot answers 1, as there is nothing to wait for, so callers must check the type as
    // well. Clearing the mode byte keeps the next pad from being compared with the one removed.
    if (scePadGetState(pad / 4, pad % 4) == PAD_STATE_DISCONN) {
        c.type = PADTYPE_NONE;
        c.modebyte = 0;
        c.connstate = PADCONN_IDENTIFY;
        return 1;
    }
    return c.connstate == PADCONN_STABLE;
}

intptr_t INPUT_getstate(int32_t device, int32_t what) {
    // Answered before the range check, so any device number will do.
    if (what == 1) return INPUT_DEVICES;
    if (device < 0 || device >= INPUT_DEVICES) return 0;
    if (what == 2) {
        describe(device);
        // The buffer is shared by all devices, and the next request of the same kind overwrites
        // it.
        return reinterpret_cast<intptr_t>(inputdesc);
    }
    if (what == 6) {
        fillData(device);
        return reinterpret_cast<intptr_t>(inputdata);
    }
    return 0;
}
