// The platform hooks of the loops: the configuration table, program start
// and end, the legal-screen loading and the front-end and match hooks.
#include "ps2/src/main/sku.h"

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beloop.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/dbg/nightrun.h"
#include "cmn/src/options/skuhooks.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/util/var.h"
#include "core/file.h"
#include "core/kova.h"
#include "core/print.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "lib/sgr/sgr.h"
#include "platform/demo/demo.h"
#include "platform/kernel/kernel.h"
#include "ps2/src/fs/fs.h"
#include "ps2/src/main/startup.h"
#include "ps2/src/sys/sysdevice.h"
#include "ps2/src/sys/sysio.h"
#include "ps2/src/sys/sysvibrate.h"

namespace {

const char feData[] = "data\\cmn\\fe\\";
const char feArt[] = "data\\feart\\";
const char user[] = "user\\";
const char beArt[] = "data\\beart\\";
const char inisBig[] = "data\\bedata\\inis.big";

// The pre-loaded files of gARCH words 8 to 11, in loading order.
const char *const archFiles[] = {
    "data\\cmn\\be\\moai.viv",
    "data\\cmn\\be\\formdata.kpr",
    "data\\cmn\\be\\aiscript.viv",
    "data\\cmn\\be\\camkick.dat",
};

int32_t legalDone;

}  // namespace

uint32_t gARCH[ARCH_WORDS] = {
    0x40000, 0x35C00, 0x7D000, reinterpret_cast<uint32_t>(feData), reinterpret_cast<uint32_t>(feArt),
    reinterpret_cast<uint32_t>(user), 0x7D000, reinterpret_cast<uint32_t>(beArt), 0, 0, 0, 0,
};

const char *ARCH_text(int32_t word) {
    return word >= 0 && word < ARCH_WORDS ? reinterpret_cast<const char *>(gARCH[word]) : nullptr;
}
void *ARCH_image(int32_t word) { return word >= 0 && word < ARCH_WORDS ? reinterpret_cast<void *>(gARCH[word]) : nullptr; }

void SKU_preInit() {
    FS_init();
    SGREXT_enablePALMode(VAR_getInt("VIDEO_MODE"));
    const int32_t language = SYSIO_getSystemLanguage();
    if (gbDataSourceCD && !VAR_getInt("IGNORE_SYSTEM_LANGUAGE")) VAR_setInt("LANGUAGE_ID", language);
}

void SKU_init() {
    // The demo disc's language codes: English, French, German, Spanish,
    // Italian.
    static const int32_t demoLanguages[] = {0, 2, 3, 5, 4};
    if (gBS_language < sizeof demoLanguages / sizeof demoLanguages[0])
        VAR_setInt("LANGUAGE_ID", demoLanguages[gBS_language]);
    for (int32_t i = 0; i < 2; ++i) {
        SGR_setSyncToVBL(0);
        SGR_beginFrame(1);
        SGR_endFrame();
    }
    SGR_setSyncToVBL(-1);
    drawLoadingScreen();
    if (VAR_getInt("SKIP_FE") || VAR_getInt("DEMO_MODE")) SKU_doLegalScreenLoading(1);
}

void SKU_loadARCHFiles() {
    for (int32_t i = 0; i < 4; ++i) gARCH[ARCH_MOAI + i] = reinterpret_cast<uint32_t>(FILE_loadpack(archFiles[i], 0));
    // The match simulation starts from the motion and formation images: a
    // match without them would never leave its kick-off, so start-up stops.
    for (int32_t i = 0; i < 2; ++i)
        if (!gARCH[ARCH_MOAI + i]) KOVA_failmessage("Fatal error. Missing %s\n", archFiles[i]);
    FS_loadGroup(5);
    // Without the match's ini archive nothing can be played.
    if (!VMFILE_exists(inisBig)) KOVA_failmessage("Fatal error. Missing %s\n", inisBig);
}

void SKU_doLegalScreenLoading(int32_t ticks) {
    const int32_t start = TIMER_gettick();
    if (!legalDone) {
        legalDone = 1;
        CAM_init();
        SKU_loadARCHFiles();
        BE_init();
    }
    while (TIMER_gettick() - start < ticks) {
        SYNCTASK_run(0);
        KERNEL_spin();
    }
}

void SKU_resetLegalScreenLoading() { legalDone = 0; }

void SKU_purge() {
    FS_purge();
    PRINT_alert("Ending Demo\n");
    sceeDemoEnd();
    KOVA_exit();
}

void SKUFE_leave() {
    SYSDEVICE_clearConnectionMessage();
    SYSDEVICE_clearDisconnectionMessage();
    FS_loadGroup(1);
    FS_loadGroup(0);
}

void SKUBE_enter() {
    PRINT_alert("---- SKUBE_enter()\n");
    NIGHTRUN_Init(NIGHTRUN_DrawText, 263, 640, 448, 0);
    SYSVIBRATE_init();
}

void NIGHTRUN_DrawText(int32_t x, int32_t y, uint32_t colour, const char *text) {
    RMFONT_setFont(1);
    RMFONT_drawTextA(x, y, colour, text);
}

// Hooks with nothing to do on this platform.
void SKU_setDefaultOptions(GAMEOPTIONS *) {}
void SKU_updateOptions(GAMEOPTIONS *) {}
void SKUFE_enter() {}
void SKUFE_update() {}
void SKUBE_leave() {}
int32_t SKUBE_postUpdate() { return 0; }
void SKUCAM_updateDebug() {}
void SYS_focusToggle() {}
int32_t SYS_appLostFocus() { return 0; }
void SKU_beginRecordingGame() {}
void SKU_drawLoadBar() {}
const char *SKU_getSaveGamePath() { return nullptr; }
const char *SKU_getVKPackagePath() { return nullptr; }
void SKU_initHalf() {}
void SKU_debugMenuInit() {}
