// Stands in for the platform hooks until they are built; see skuplaceholders.h.
#include "cmn/src/arch/skuplaceholders.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/beloop.h"
#include "cmn/src/util/var.h"
#include "core/kova.h"
#include "core/print.h"
#include "lib/sgr/sgr.h"
#include "platform/demo/demo.h"

namespace {

// The folder names live in static storage because gARCH keeps only their addresses.
const char feData[] = "data\\cmn\\fe\\";
const char feArt[] = "data\\feart\\";
const char user[] = "user\\";
const char beArt[] = "data\\beart\\";

// The loading screen's state, as the real hook keeps it.
int32_t loadActive;
// Mode of the latest LOADSCREEN_init; a shutdown has to name the same one.
int32_t loadMode;
// Set by the first legal-screen loading and not cleared again, so group 5 and BE_init run once per
// program.
int32_t legalDone;

}  // namespace

// The order must follow the ARCH_ enum. Addresses are stored as 32-bit words, so this table needs
// a target with 32-bit pointers.
uint32_t gARCH[ARCH_WORDS] = {
    0x40000, 0x35C00, 0x7D000, reinterpret_cast<uint32_t>(feData), reinterpret_cast<uint32_t>(feArt),
    reinterpret_cast<uint32_t>(user), 0x7D000, reinterpret_cast<uint32_t>(beArt), 0, 0, 0, 0,
};

// Checks the range of word only, not its kind: word 3 gives the front-end folder, but word 0 would
// give the size 0x40000 as a pointer.
const char *ARCH_text(int32_t word) {
    return word >= 0 && word < ARCH_WORDS ? reinterpret_cast<const char *>(gARCH[word]) : nullptr;
}
void *ARCH_image(int32_t word) { return word >= 0 && word < ARCH_WORDS ? reinterpret_cast<void *>(gARCH[word]) : nullptr; }

// The console language is asked for on each run but stored only when the data come from the disc
// and "IGNORE_SYSTEM_LANGUAGE" is 0; otherwise "LANGUAGE_ID" keeps its value.
void SKU_preInit() {
    CALLLOG_add("SKU_preInit");
    FS_init();
    SGREXT_enablePALMode(VAR_getInt("VIDEO_MODE"));
    const int32_t language = SYSIO_getSystemLanguage();
    if (gbDataSourceCD && !VAR_getInt("IGNORE_SYSTEM_LANGUAGE")) VAR_setInt("LANGUAGE_ID", language);
}

void SKU_init() {
    CALLLOG_add("SKU_init");
    if (VAR_getInt("SKIP_FE") || VAR_getInt("DEMO_MODE")) SKU_doLegalScreenLoading(1);
}

// Here ticks is only logged. Later calls are logged too but return before loading.
void SKU_doLegalScreenLoading(int32_t ticks) {
    CALLLOG_add("SKU_doLegalScreenLoading(%d)", static_cast<int>(ticks));
    if (legalDone) return;
    legalDone = 1;
    FS_loadGroup(5);
    BE_init();
}

// Declared as not returning, which rests on sceeDemoEnd ending the program; the file groups must
// be purged before it.
void SKU_purge() {
    CALLLOG_add("SKU_purge");
    FS_purge();
    PRINT_alert("Ending Demo\n");
    sceeDemoEnd();
}

void SKU_updateOptions(GAMEOPTIONS *) { CALLLOG_add("SKU_updateOptions"); }

void SKU_displayBackground(const char *name, int32_t time, int32_t skippable) {
    // A null name is logged as empty, since "%s" must not be given null.
    CALLLOG_add("SKU_displayBackground(%s,%d,%d)", name ? name : "", static_cast<int>(time), static_cast<int>(skippable));
}

void SKUFE_enter() { CALLLOG_add("SKUFE_enter"); }
void SKUFE_update() { CALLLOG_add("SKUFE_update"); }
void SKUFE_leave() {
    CALLLOG_add("SKUFE_leave");
    FS_loadGroup(1);
    FS_loadGroup(0);
}
void SKUBE_enter() { CALLLOG_add("SKUBE_enter"); }
void SKUBE_leave() { CALLLOG_add("SKUBE_leave"); }
int32_t SKUBE_postUpdate() { return 0; }

void LOADSCREEN_preLoad() { CALLLOG_add("LOADSCREEN_preLoad"); }
void LOADSCREEN_purge() { CALLLOG_add("LOADSCREEN_purge"); }

void LOADSCREEN_init(int32_t mode) {
    CALLLOG_add("LOADSCREEN_init(%d)", static_cast<int>(mode));
    loadMode = mode;
    loadActive = 1;
}

void LOADSCREEN_shutdown(int32_t mode) {
    // Refused calls return before the log entry, so the log holds only shutdowns that took effect.
    if (!loadActive || loadMode != mode) return;
    CALLLOG_add("LOADSCREEN_shutdown(%d)", static_cast<int>(mode));
    loadActive = 0;
}

// Flips the active flag and leaves loadMode alone, so a screen paused with 1 and resumed with 0
// can still be ended by its own mode. While it is paused, LOADSCREEN_shutdown does nothing.
void LOADSCREEN_pause(int32_t on) {
    CALLLOG_add("LOADSCREEN_pause(%d)", static_cast<int>(on));
    if (on != loadActive) return;
    loadActive = !on;
}

int32_t LOADSCREEN_isLoading() { return loadActive; }

void SYSDEVICE_init() { CALLLOG_add("SYSDEVICE_init"); }
int32_t SYSVIBRATE_triggerCallback(int32_t, int32_t) { return 1; }
void SYSVIBRATE_update() {}

// Weak definitions: the linker takes an ordinary definition of the same name instead when one is
// linked.
__attribute__((weak)) int32_t gbDataSourceCD = 1;
__attribute__((weak)) void FS_init() { CALLLOG_add("FS_init"); }
__attribute__((weak)) void FS_purge() { CALLLOG_add("FS_purge"); }
__attribute__((weak)) int32_t FS_loadGroup(int32_t group) {
    CALLLOG_add("FS_loadGroup(%d)", static_cast<int>(group));
    return 0;
}
__attribute__((weak)) void FS_purgeGroup(int32_t group) { CALLLOG_add("FS_purgeGroup(%d)", static_cast<int>(group)); }
__attribute__((weak)) int32_t SYSIO_getSystemLanguage() {
    CALLLOG_add("SYSIO_getSystemLanguage");
    return CALLLOG_result("SYSIO_getSystemLanguage", 0);
}
