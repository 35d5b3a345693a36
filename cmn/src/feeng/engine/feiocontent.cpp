// What goes into the save file's sections and slot summaries; see feiofile.h.
#include <cstddef>
#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbchanges.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbsection.h"
#include "cmn/src/feeng/engine/feiofile.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/vztm.h"
#include "core/lebytes.h"

namespace {

// Builds the bytes that go into the save file's sections and the summary kept for a slot, leaving
// section packing and card writes to feiofile.cpp. Both builders clear their whole area first,
// then lay the options at offset 0 with the other parts behind them. A summary is filled from the
// competition's facts, and its fixed-size text fields are later turned back into terminated
// strings.
enum { OPTIONSBYTES = static_cast<int32_t>(sizeof(GAMEOPTIONS)), DATETEXT = 64 };

// Copies at most limit characters of a text that may lack its terminator;
// the number copied.
int32_t copyText(uint16_t *out, const uint16_t *text, int32_t limit) {
    int32_t n = 0;
    while (text && n < limit && text[n]) {
        out[n] = text[n];
        n++;
    }
    // No terminator is written: callers add one or rely on a cleared field.
    return n;
}

}  // namespace

void FEIOFILE_buildSettings(uint8_t *out, const GAMEOPTIONS *options, const uint16_t selections[4]) {
    std::memset(out, 0, FEIOFILE_SETTINGSBYTES);
    std::memcpy(out, options, OPTIONSBYTES);
    LE_write32(out + offsetof(GAMEOPTIONS, OptionsSignature1), OPTIONS_SIGNATURE);
    // The CRC word must be 0 while the CRC is taken, because the word itself lies inside the bytes
    // being summed.
    LE_write32(out + offsetof(GAMEOPTIONS, OptionsCRC), 0);
    LE_write32(out + offsetof(GAMEOPTIONS, OptionsCRC), FEIOFILE_crc(out, OPTIONSBYTES));
    // Low byte first, straight after the 956 option bytes: selection 3 lands at 962 and 963, the
    // last two of the 964.
    for (int32_t i = 0; i < 4; i++) {
        out[OPTIONSBYTES + 2 * i] = static_cast<uint8_t>(selections[i]);
        out[OPTIONSBYTES + 2 * i + 1] = static_cast<uint8_t>(selections[i] >> 8);
    }
}

int32_t FEIOFILE_buildSlot(uint8_t *out, const GAMEOPTIONS *options) {
    std::memset(out, 0, FEIOFILE_SLOTBYTES);
    std::memcpy(out + FEIOFILE_SLOTOPTIONS, options, OPTIONSBYTES);
    VZTM_saveGame(out + FEIOFILE_SLOTGAME);
    return VZDB_saveSection(out + FEIOFILE_SLOTCHANGES, DBSECTION_ALL);
}

int32_t FEIOFILE_slotIsOwnDatabase(const uint8_t *slotBytes) {
    return VZDB_compareGUID(slotBytes + FEIOFILE_SLOTCHANGES) ? 1 : 0;
}

int32_t FEIOFILE_groupOfMode(int32_t modeId) {
    static const int16_t groups[] = {
        19, 16, 31, 50, 53, 4, 189, 56, 28, 80, 41, 10, 25, 308, 39, 83, 69, 64, 335, 337, 336, 338, 339, 332,
    };  // modes 4 to 27
    // Mode 4 is entry 0, so mode 10 reads entry 6 and gives group 189.
    if (modeId >= 4 && modeId <= 27) return groups[modeId - 4];
    if (modeId >= 28 && modeId <= 33) return 77;
    return 13;
}

void FEIOFILE_fillSummary(FEIOSLOTINFO *out, int32_t slot, const FEIOSLOTFACTS *f) {
    std::memset(out, 0, sizeof(*out));
    out->slot = static_cast<uint32_t>(slot);
    out->used = 1;
    out->homeId = f->homeId;
    out->awayId = f->awayId;
    out->modeId = f->modeId;
    out->week = f->week;
    out->season = f->season;
    out->userCount = f->userCount;
    // "%s " of the group's name, or of the stand-in string.
    VZDBGROUP group;
    std::memset(&group, 0, sizeof(group));
    const uint16_t *name = VZDB_readGroup(&group, static_cast<uint32_t>(FEIOFILE_groupOfMode(
                               static_cast<int32_t>(f->modeId))))
                               ? group.name
                               : LANGUAGE_getString(FEIOFILE_UNREADABLEGROUP);
    // At most 32 characters, so the space lands at index 32 or lower and index 33 keeps its
    // cleared 0 as terminator.
    int32_t n = copyText(out->name, name, FEIOFILE_NAMECHARS - 2);
    out->name[n] = ' ';
    uint16_t date[DATETEXT] = {};
    // The facts count from 0: day 0, month 0, year 0 becomes 1, 1, 2002.
    LANGUAGE_formatDate(date, f->day + 1, f->month + 1, f->year + 2002);
    copyText(out->date, date, FEIOFILE_DATECHARS - 1);
}

void FEIOFILE_summaryName(const FEIOSLOTINFO *info, uint16_t *out) {
    // A field filled with 34 characters and no zero still gets an end: the 0 goes to out[34],
    // hence the extra element.
    out[copyText(out, info->name, FEIOFILE_NAMECHARS)] = 0;
}

void FEIOFILE_summaryDate(const FEIOSLOTINFO *info, uint16_t *out) {
    out[copyText(out, info->date, FEIOFILE_DATECHARS)] = 0;
}
