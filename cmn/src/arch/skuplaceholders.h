// The platform layer's hooks that the loops call: pre-init, init and end of
// the program, front-end and match entry and exit, the frame post-update,
// background screens, the loading screen, the platform configuration table
// and the controller devices.
//
// PLACEHOLDER: stands in for the platform hooks until they are built in the
// platform layer.  Kept beside the loops so that the loops and their tests
// link without the platform layer.  Each hook records its call in the call
// log.  As the real hooks do: SKU_preInit starts the stage file groups, sets
// the video mode and takes the console's language from the disc; SKU_init
// runs the one-time legal-screen loading (file group 5, BE_init) under
// "SKIP_FE" or "DEMO_MODE"; SKUFE_leave loads file groups 1 and 0; and
// SKU_purge ends the file groups and the program through the demo-disc
// interface.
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

// The platform layer's stage file groups and console language, and whether
// the data come from the disc.  The defaults here only record their calls
// (SYSIO_getSystemLanguage returns the scripted "SYSIO_getSystemLanguage",
// 0 by default; gbDataSourceCD is 1); the platform layer's replace them where
// it is linked.
void FS_init();
void FS_purge();
int32_t FS_loadGroup(int32_t group);
void FS_purgeGroup(int32_t group);
int32_t SYSIO_getSystemLanguage();
extern int32_t gbDataSourceCD;
