// The GS image of a render state: its default packet and the debug dump.
#include "vexo/include/ps2/vexo/geoprimstateext.h"

#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {

// Fills the quadwords that carry a render state's GS register settings and prints them decoded.
// The constructor writes a GIF tag for PRIM and one for the other registers, then pairs each of
// those registers' values in the low half with its address in the high half. DumpState reads PRIM,
// TEST and ALPHA back out of the same image, so it shows what the packet holds now, not a separate
// copy.
GeoPrimStateExtension::GeoPrimStateExtension() : mImage{} {
    Low(QW_PRIMTAG) = PRIMTAG;
    Low(QW_PRIM) = DEFAULT_PRIM;
    Low(QW_TAG) = REGSTAG;
    High(QW_TAG) = REGSDEFAULT;
    Low(QW_TEST) = DEFAULT_TEST;
    High(QW_TEST) = VEXOInternal::GSREG_TEST_1;
    Low(QW_ALPHA) = DEFAULT_ALPHA;
    High(QW_ALPHA) = VEXOInternal::GSREG_ALPHA_1;
    // FRAME, ZBUF and FBA get only their addresses here; their values stay at the zero that
    // mImage{} gave them until something writes the low halves.
    High(QW_FRAME) = VEXOInternal::GSREG_FRAME_1;
    High(QW_ZBUF) = VEXOInternal::GSREG_ZBUF_1;
    High(QW_FBA) = VEXOInternal::GSREG_FBA_1;
}

namespace {
const char *onOff(uint64_t bit) { return bit ? "ON\n" : "OFF\n"; }
}  // namespace

void GeoPrimStateExtension::DumpState() const {
    // Each table has one entry for every value its masked field can take, so no register content
    // can index past the end.
    static const char *const prims[8] = {"POINT\n",          "LINE\n",         "LINE STRIP\n",
                                         "TRIANGLE\n",       "TRIANGLE STRIP\n", "TRIANGLE FAN\n",
                                         "SPRITE\n", "SPECIFICATION PROHIBITED (contact VEXO developers!\n"};
    static const char *const atst[8] = {"NEVER\n", "ALWAYS\n", "LESS\n",    "LEQUAL\n",
                                        "EQUAL\n", "GEQUAL\n", "GREQUAL\n", "NOTEQUAL\n"};
    static const char *const afail[4] = {"KEEP\n", "FB_ONLY\n", "ZB_ONLY\n", "RGB_ONLY\n"};
    static const char *const ztst[4] = {"NEVER\n", "ALWAYS\n", "GEQUAL\n", "GREATER\n"};
    const uint64_t prim = Low(QW_PRIM), test = Low(QW_TEST), alpha = Low(QW_ALPHA);
    Print("\nGeoPrimState Dump (addr = %p):\n", static_cast<const void *>(this));
    Print("PRIM:\n");
    Print("\tPrimitive: %s", prims[prim & 7]);
    Print("\tShading: %s", (prim >> 3 & 1) ? "GOURAUD\n" : "FLAT\n");
    Print("\tTexturing: %s", onOff(prim >> 4 & 1));
    Print("\tFogging: %s", onOff(prim >> 5 & 1));
    Print("\tAlpha Blending: %s", onOff(prim >> 6 & 1));
    Print("\t1 Pass Anti-Aliasing: %s", onOff(prim >> 7 & 1));
    Print("\tTexture Coordinates: %s", (prim >> 8 & 1) ? "UV\n" : "STQ\n");
    Print("\tContext: %s", (prim >> 9 & 1) ? "2\n" : "1\n");
    Print("\tFragment Value Control: %s", (prim >> 10 & 1) ? "FIXED\n" : "NORMAL\n");
    Print("TEST:\n");
    Print("\tAlpha Test: %s", onOff(test & 1));
    // With TEST = 0x5000B, bit 0 turns the alpha test on, bits 1-3 give 5 (GEQUAL), and bits 17-18
    // give 2, a depth test of GEQUAL.
    Print("\tAlpha Test Method: %s", atst[test >> 1 & 7]);
    Print("\tAlpha Ref: %d\n", static_cast<int>(test >> 4 & 0xFF));
    Print("\tAlpha Fail: %s", afail[test >> 12 & 3]);
    Print("\tDestination Alpha Test: %s", onOff(test >> 14 & 1));
    Print("\tDestination Alpha Test Mode: %s", (test >> 15 & 1) ? "ALPHA OF 1 PASSES\n" : "ALPHA OF 0 PASSES\n");
    Print("\tDepth Test: %s", onOff(test >> 16 & 1));
    Print("\tDepth Test Method: %s", ztst[test >> 17 & 3]);
    Print("ALPHA:\n");
    Print("\tA = %d\n", static_cast<int>(alpha & 3));
    Print("\tB = %d\n", static_cast<int>(alpha >> 2 & 3));
    Print("\tC = %d\n", static_cast<int>(alpha >> 4 & 3));
    Print("\tD = %d\n", static_cast<int>(alpha >> 6 & 3));
    // FIX sits in the upper word, so alpha must stay 64 bits wide until after this shift.
    Print("\tFIX = %d\n", static_cast<int>(alpha >> 32 & 0xFF));
    Print("\n");
}

}  // namespace VEXO
