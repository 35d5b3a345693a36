// Controller-to-side selection and controller frames: which controller slot
// plays for which side, the pad set-up commands sent at match start and the
// controller frame each bound controller sends every simulation tick.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/input/inputrec.h"
#include "core/queue.h"

enum : int32_t {
    INPUTSEL_HOME = 0,
    INPUTSEL_AWAY = 1,
    INPUTSEL_NONE = 2,
    INPUTSEL_PADIDS = 20,
    INPUTSEL_FRAMEPADS = 8,   // pad ids that send frames (the frame command codes)
    INPUTSEL_SIDELIMIT = 10,  // controllers per side
    INPUTSEL_ALLLIMIT = 20,
    INPUTSEL_SETUPBYTES = 16,
};

struct INPUTSELSLOT {
    KOVAELEMENT link;
    int32_t machine;  // always 0
    int8_t slot;      // 0 to 7
    int8_t side;      // INPUTSEL_HOME, _AWAY, _NONE
    int8_t device;    // device index, -1 after a removal
    int8_t kind;      // 29 a pad; 0 when bound by INPUTSEL_selectController
};
static_assert(sizeof(INPUTSELSLOT) == 12);

extern const int32_t InputSel_ctrSlotToPadID[INPUT_SLOTS];
extern const int32_t InputSel_padIDToCtrSlot[INPUT_SLOTS];
extern int32_t g_controllerSlot;
extern int32_t g_sideSelectPadID;
extern int32_t g_sideSelectTeam;

void INPUTSEL_init();
void INPUTSEL_exit();
// Frees every slot (side none), unbinds every device, clears the counts.
void INPUTSEL_removeAllPad();
// Binds the controller with that hardware index to the free slot of the same
// index for side; the slot index, -1 (nothing changed) when that slot is
// not free.
int32_t INPUTSEL_selectController(int32_t side, int32_t hardwareIndex);
// Binds the first connected device whose entry of sides (8, by device index)
// is not none.
void INPUTSEL_defaultController(const int32_t *sides, int32_t kind);
// Unbinds the assigned slots whose device is not connected.
void INPUTSEL_initControllers();
// 0 when the connection set is unchanged; else unbinds as
// INPUTSEL_initControllers and returns 1.
int32_t INPUTSEL_isAnyPadUnplugged();
// One step of the side-selection screen: -1 when the connection set changed,
// 1 when a controller moved, else 0.
int32_t INPUTSEL_update();

// With flag set: a set-up command (side none) for every pad id, then one for
// each bound slot, recording the slots in the pad-id table.
void INPUTSEL_setupAIPad(int32_t flag);
void INPUTSEL_setupAIPadFunc(int32_t flag, int32_t padId, int32_t side);
// The slot command's action: pad id padId (0 to 19) names slot record
// slot (0 to 7); other values are ignored.
void INPUTSEL_setSlotPtr(int32_t padId, int32_t slot);
// Once per simulation tick: a frame command for each bound pad id 0 to 7.
void INPUTSEL_sendAllPadInfoToAI();

// A pad record as the simulation's controller frame; mapping is the pad's
// 12-entry button mapping (null: none), yaw the camera yaw in 1024 units.
void INPUTSEL_convert(const PADRECORD &pad, const int16_t *mapping, int32_t yaw, AIPADFRAME &out);
// The same with the mapping of pad g_controllerSlot and the camera's yaw.
void inputsel_adapter(const PADRECORD &pad, AIPADFRAME &out);

INPUTSELSLOT *INPUTSEL_getPadInfoFromSlotSide(int32_t slot, int32_t side);
INPUTSELSLOT *INPUTSEL_getPadInfoFromPadID(int32_t padId);
// The first pad id whose entry is slot, INPUTSEL_PADIDS when none.
int32_t INPUTSEL_slotIDToPadID(int32_t slot);
// The hardware index of the pad id's controller, -1 when it has none.
int32_t INPUTSEL_padIDToPadHardwareIndex(int32_t padId);
// The side of the controller with that hardware index, INPUTSEL_NONE when
// it is bound to none of pad ids 0 to 7.
int32_t INPUTSEL_padHardwareIndexToPadSide(int32_t hardwareIndex);
int32_t INPUTSEL_getSideCount(int32_t side);
