// The start-up sequence from the program's entry to the main loop.
#include "ps2/src/main/startup.h"

#include <cctype>
#include <cstdio>

#include "cmn/src/arch/varknown.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/util/var.h"
#include "core/asyncfile.h"
#include "core/cdvd.h"
#include "core/cpu.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/kova.h"
#include "core/mem.h"
#include "core/pad.h"
#include "core/print.h"
#include "core/thread.h"
#include "platform/demo/demo.h"
#include "platform/disc/disc.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/mc/mc.h"
#include "platform/memory/eemap.h"
#include "platform/memory/heap.h"
#include "platform/pad/pad.h"
#include "ps2/src/fs/fs.h"

extern "C" char _end[];  // the linker's end of the program image

int32_t gbDataSourceCD = 1;
uint16_t gBS_language = 0;
uint16_t gBS_aspect = 0;
uint16_t gBS_playmode = 0;
uint16_t gBS_to_inactive = 0;
uint16_t gBS_to_gameplay = 0;
MEDIASELECTOR gMediaSelector = {{'Q', 'U', 'R', 'O', 'M', 'E', 'D', 'I', 'A', 'S', 'E', 'L'}, DISC_MEDIA_DVD};
int32_t g_iThreadID = 0;

namespace {

constexpr int32_t HEAP_SLACK = 52268;  // kept free above the heap block
constexpr int32_t IDLE_PRIORITY = 126;
constexpr int32_t IDLE_STACK = 2048;
constexpr const char *REBOOT_IMAGE = "cdrom0:\\RODAZIDI\\IOP\\IOPRP234.IMG;1";

constexpr int32_t MODULES = 8;
constexpr const char *discNames[MODULES] = {"SIO2MAN.IRX", "MTAPMAN.IRX", "PADMAN.IRX", "LIBSD.IRX",
                                            "SDRDRV.IRX",  "SNDDRV.IRX",  "MCMAN.IRX",  "MCSERV.IRX"};
constexpr const char *hostNames[MODULES] = {"sio2man.irx", "mtapman.irx", "padman.irx", "libsd.irx",
                                            "sdrdrv.irx",  "snddrv.irx",  "mcman.irx",  "mcserv.irx"};
constexpr int32_t PREFIXES = 4;
constexpr const char *prefixes[PREFIXES] = {"cdrom0:\\RODAZIDI\\IOP\\", "host0:rodazidi/iop/",
                                            "host0:/usr/local/sce/iop/modules/", "host0:"};
constexpr int32_t discNameFlags[PREFIXES] = {1, 0, 0, 0};

alignas(16) uint8_t idlestack[IDLE_STACK];

// Start-up's messages go to the alert channel, which is on from the start.
#define SAY(...) PRINT_string(PRINT_ALERT, __VA_ARGS__)

// The configuration table and the UTF-16 data files read through the stage
// file lookup: archives of the loaded groups first, then the file system.
void *varLoad(const char *name, uint32_t flags, int32_t *size) { return VMFILE_loadSize(name, flags, size); }
void varUnload(void *image) { VMFILE_unload(image); }

}  // namespace

void IdleThreadFunction(void *) {
    // Each pass hands the virtual processor on to what is due, so the idle
    // thread never holds it while the other threads wait.
    for (;;) KERNEL_spin();
}

void pollhost() {}

int32_t createMagicIdleThread() {
    ThreadParam param = {};
    param.entry = IdleThreadFunction;
    param.stack = idlestack;
    param.stackSize = IDLE_STACK;
    param.gpReg = nullptr;
    param.initPriority = IDLE_PRIORITY;
    g_iThreadID = CreateThread(&param);
    return StartThread(g_iThreadID, nullptr);
}

MAINSWITCHES main_readSwitches(int32_t argc, const char *const *argv) {
    MAINSWITCHES sw = {MAINMODE_DISC, 0};
    for (int32_t i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (!arg || (arg[0] != '-' && arg[0] != '/')) continue;
        switch (std::tolower(static_cast<unsigned char>(arg[1]))) {
        case 'h':
            sw.mode = MAINMODE_HOST;
            break;
        case 'c':
            sw.mode = MAINMODE_DISC;
            break;
        case 'i':
            sw.iniFromHost = 1;
            break;
        case 'm':
            SAY("\n\nNOT overriding heap size. This is not permitted on Z builds (-m command line option)\n\n");
            break;
        default:
            break;
        }
    }
    return sw;
}

void main_sonyInit(int32_t mode) {
    gDiscOpts.namebytes = 60;
    gDiscOpts.usedisc = 0;
    int32_t first = 0;
    sceSifInitRpc(0);
    if (mode == MAINMODE_DISC) {
        int32_t media = gMediaSelector.media;
        SAY("gDiscOpts.usedisc = %d\n\n\n\n", static_cast<int>(media));
        gDiscOpts.usedisc = media;
        sceCdInit(DISC_INIT);
        sceCdMmode(media);
        while (!sceSifRebootIop(REBOOT_IMAGE)) {
        }
        while (!sceSifSyncIop()) {
        }
        sceSifInitRpc(0);
        sceCdInit(DISC_INIT);
        sceCdMmode(media);
        sceCdDiskReady(0);
        sceFsReset();
    } else if (mode == MAINMODE_HOST) {
        first = 1;
    }
    for (int32_t m = 0; m < MODULES; m++) {
        for (int32_t p = first; p < PREFIXES; p++) {
            char path[128];
            std::snprintf(path, sizeof path, "%s%s", prefixes[p], discNameFlags[p] ? discNames[m] : hostNames[m]);
            SAY("Trying %s...", path);
            int32_t result = sceSifLoadModule(path, 0, nullptr);
            if (result >= 0) {
                SAY("OK!\n");
                break;
            }
            SAY("Not Found! (Error: %d)\n", static_cast<int>(result));
        }
    }
}

void main_initZOQLibs(int32_t mode, int32_t heapBytes) {
    THREAD_init();

    uint32_t rawEnd = EEMAP_addr(_end);
    uint32_t end = (rawEnd + 3) & ~3u;
    SAY("End location: 0x%x (0x%x)\n", static_cast<unsigned>(end), static_cast<unsigned>(rawEnd));
    int32_t size = static_cast<int32_t>(EEMAP_addr(EndOfHeap()) - end) - HEAP_SLACK;
    SAY("Original heap size is %d\n", static_cast<int>(size));
    SAY("Expected heap size is %d\n", static_cast<int>(size));
    if (heapBytes != 0) size = heapBytes;

    void *block = HEAP_malloc(size);
    SAY("We malloced from 0x%x to 0x%x for a size of %d bytes\n", static_cast<unsigned>(EEMAP_addr(block)),
        static_cast<unsigned>(EEMAP_addr(block) + static_cast<uint32_t>(size)), static_cast<int>(size));
    if (!block) KOVA_abortmessage("could not get the heap block of %d bytes\n", static_cast<int>(size));

    int32_t free = MEM_initadr(block, size);
    SAY("We have %d bytes free\n", static_cast<int>(free));
    VAR_init(750, 51200, 0);
    SAY("MEM_totalunused free reports %d bytes \n", static_cast<int>(MEM_totalunused(0)));

    createMagicIdleThread();
    PRINT_init();
    PRINT_setchannelstate(7, 1);
    TIMER_init(TIMERhz);

    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FILESYS_init(20, 1200, 30);
    if (mode != MAINMODE_HOST) {
        SAY("Setting drive to CD\n");
        FILESYS_setcurrentpath("cd:");
        FILESYS_setcurrentpath("cd:qurodemo");
    } else {
        FILESYS_setcurrentpath("host0:qurodemo");
    }
    VAR_setFileLoader(varLoad, varUnload);
    UNIDATA_setFileLoader(varLoad, varUnload);
    ASYNCFILE_init(8, 0);
    CPU_detect();
    sceMtapInit();
    sceMcInit();

    PADCONFIG pad = {};
    pad.analog = 1;
    pad.loadmodules = 0;  // loaded above
    PAD_setconfigopts(&pad);
    PAD_init();
}

MAINSWITCHES main_startup(int32_t argc, char **argv) {
    sceeDemoStart(argc, argv, &gBS_language, &gBS_aspect, &gBS_playmode, &gBS_to_inactive, &gBS_to_gameplay);
    MAINSWITCHES sw = main_readSwitches(argc, argv);
    if (sw.mode == MAINMODE_HOST) gbDataSourceCD = 0;
    main_sonyInit(sw.mode);
    // The drive stand-in serves a disc image from the host: without one the
    // disc's data root would hold nothing to run.
    if (sw.mode == MAINMODE_DISC && sceCdGetDiskType() == DISC_TYPE_NONE)
        KOVA_failmessage("no game disc: name a disc image in QURO_DISC_IMAGE, or start with -h to read the data "
                         "from the host\n");
    main_initZOQLibs(sw.mode, 0);

    if (sw.iniFromHost) FILESYS_setcurrentpath("host0:");
    // The text's length is that of the loaded block: for a packed file the
    // stored size is the packed one and would cut the unpacked text short.
    void *ini = FILE_loadpack("soccer.ini", MEMF_TOP);
    int32_t size = ini ? MEM_size(ini) : 0;
    VAR_tellDamagedText("soccer.ini", ini, size);
    VAR_setFromINIFile(static_cast<const char *>(ini), size, nullptr);
    if (sw.iniFromHost && sw.mode == MAINMODE_DISC) {
        // Back to the disc, and to its data folder: relative names keep
        // resolving against the data root chosen at start-up.
        FILESYS_setcurrentpath("cd:");
        FILESYS_setcurrentpath("cd:qurodemo");
    }
    VAR_setFromCommandLine(argc, argv, nullptr);
    // A setting nobody reads is most often a mistyped name: said once, and
    // the run goes on.
    VARKNOWN_reportUnknown(static_cast<const char *>(ini), size, argc, argv);
    MEM_free(ini);
    // The match clock runs at "GAME_SPEED" ticks a second: without a positive
    // whole number its first half would never end.
    if (VAR_getType("GAME_SPEED") != VARTYPE_INT || VAR_getInt("GAME_SPEED") <= 0)
        KOVA_failmessage("\"GAME_SPEED\" must be a positive whole number of ticks a second, in soccer.ini or on the "
                         "command line\n");
    return sw;
}
