// The platform layer's hooks that the loops call: pre-init, init and end of
// the program, front-end and match entry and exit, the frame post-update,
// background screens, the loading screen, the platform configuration table
// and the controller devices.  The platform layer (ps2/src/main, ps2/src/sys)
// defines them; the loops only see this header.
#pragma once
#include <cstdint>

struct GAMEOPTIONS;

// The platform configuration table: memory sizes, folders and the images of
// the data files pre-loaded by SKU_loadARCHFiles (0 until then, or when the
// file is missing).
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
// The demo-disc launcher's play mode (1: the disc's demonstration play,
// where the match raises no side-selection or pause screen of its own).
extern uint16_t gBS_playmode;
// Word n of gARCH as a folder name or image pointer (null outside the table).
const char *ARCH_text(int32_t word);
void *ARCH_image(int32_t word);

// Mounts the stage file groups, sets the video mode and, for a disc run,
// takes the console's language.
void SKU_preInit();
// Maps the demo-disc language, draws the title screen and, under "SKIP_FE"
// or "DEMO_MODE", runs the legal-screen loading.
void SKU_init();
// Purges the file groups, prints "Ending Demo\n" and ends the program
// through the demo-disc interface; does not return.
[[noreturn]] void SKU_purge();
// Pre-loads the data files of gARCH and the match's file group; aborts the
// program when "data\bedata\inis.big" is missing.
void SKU_loadARCHFiles();
// The first call loads the match data; every call runs the synchronous tasks
// until ticks timer ticks have passed.
void SKU_doLegalScreenLoading(int32_t ticks);
void SKU_updateOptions(GAMEOPTIONS *options);
// A full-screen picture "data\back\<name>[_<lang>].ssh" for time 1/60 s
// (negative: no limit); skippable: a face or shoulder button ends it.
void SKU_displayBackground(const char *name, int32_t time, int32_t skippable);

void SKUFE_enter();
void SKUFE_update();
void SKUFE_leave();
void SKUBE_enter();
void SKUBE_leave();
int32_t SKUBE_postUpdate();

void LOADSCREEN_preLoad();
void LOADSCREEN_purge();
// Mode 0 match loading, 1 substitution loading, 2 match restart.
void LOADSCREEN_init(int32_t mode);
// Ends the loading screen only when it is active and was started in mode.
void LOADSCREEN_shutdown(int32_t mode);
// Acts only when on equals the active flag: 1 stops an active screen, 0
// starts the task of an inactive one.
void LOADSCREEN_pause(int32_t on);
int32_t LOADSCREEN_isLoading();

void SYSDEVICE_init();
int32_t SYSVIBRATE_triggerCallback(int32_t padId, int32_t effect);
void SYSVIBRATE_update();
void SYSVIBRATE_cancelAll();
// The platform's input pass of a synched update: 0 when the match must not
// read the controllers this time.
int32_t SYSINPUT_output();
void SYSINPUT_testControllerReset();
// Set while the match waits for its pause menu to come up after a
// controller went missing; the pause screens clear it when they show.
extern int32_t waitingForPauseMenu;
void SYSINPUT_processLocalHotkey();
void SYSINPUT_processGlobalHotkey();

// Frees a stage file group's archives (the platform's file groups).
void FS_purgeGroup(int32_t group);
