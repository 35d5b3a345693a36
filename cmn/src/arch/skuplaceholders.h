// The platform layer's hooks that the loops call: pre-init, init and end of
// the program, front-end and match entry and exit, the frame post-update,
// background screens, the loading screen, the platform configuration table
// and the controller devices.
//
// PLACEHOLDER: stands in for the platform hooks until they are built in the
// platform layer.  Kept beside the loops so that the loops and their tests
// link without the platform layer.  Each hook records its call in the call
// log; SKU_preInit sets the video mode, SKU_init runs the one-time
// legal-screen loading (BE_init) under "SKIP_FE" or "DEMO_MODE" as the real
// hook does, and SKU_purge ends the program through the demo-disc interface.
#pragma once
#include <cstdint>

struct GAMEOPTIONS;

// The platform configuration table: memory sizes, folders and pre-loaded
// images (words 8 to 11 stay 0 here: nothing is pre-loaded).
enum {
    ARCH_AUDIOMEM = 0,
    ARCH_FERESMEM = 1,
    ARCH_FEMEM = 2,
    ARCH_FEDATA = 3,
    ARCH_FEART = 4,
    ARCH_USER = 5,
    ARCH_BEFEMEM = 6,
    ARCH_BEART = 7,
    ARCH_MOAI = 8,
    ARCH_FORMDATA = 9,
    ARCH_AISCRIPT = 10,
    ARCH_CAMKICK = 11,
    ARCH_WORDS = 12,
};
extern uint32_t gARCH[ARCH_WORDS];
// Word n of gARCH as a folder name or image pointer.
const char *ARCH_text(int32_t word);
void *ARCH_image(int32_t word);

void SKU_preInit();
void SKU_init();
// Prints "Ending Demo\n" and ends the program through the demo-disc
// interface; does not return.
[[noreturn]] void SKU_purge();
void SKU_doLegalScreenLoading(int32_t ticks);
void SKU_updateOptions(GAMEOPTIONS *options);
void SKU_displayBackground(const char *name, int32_t time, int32_t skippable);

void SKUFE_enter();
void SKUFE_update();
void SKUFE_leave();
void SKUBE_enter();
void SKUBE_leave();
int32_t SKUBE_postUpdate();

void LOADSCREEN_preLoad();
void LOADSCREEN_purge();
void LOADSCREEN_init(int32_t mode);
// Ends the loading screen only when it is active and was started in mode.
void LOADSCREEN_shutdown(int32_t mode);
void LOADSCREEN_pause(int32_t on);
int32_t LOADSCREEN_isLoading();

void SYSDEVICE_init();
int32_t SYSVIBRATE_triggerCallback(int32_t padId, int32_t effect);
void SYSVIBRATE_update();

// Frees file group n of the stage's groups.  The default here only records
// the call; the platform layer's file groups replace it where they are linked.
void FS_purgeGroup(int32_t group);
