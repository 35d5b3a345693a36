// The host's view of the screen: the picture read circuit 1 shows, read out
// of GS local memory from the privileged display registers at every
// vertical blank start (platform/gs/gs.h calls GSDISPLAY_vblank) or on
// request, converted to RGB8, counted and checksummed, and written as PNG
// files in headless runs.
//
// PMODE bit 0 (circuit 1 on; off shows black), SMODE2 (INT bit 0, FFMD bit
// 1), DISPFB1 (FBP 0-8 pages, FBW 9-14, PSM 15-19, DBX 32-42, DBY 43-53)
// and DISPLAY1 (MAGH 23-26, DW 32-43, DH 44-54) decide the picture: width
// DW / (MAGH + 1) + 1, height DH / k + 1 with k 2 for interlaced frame mode
// (INT and FFMD set), else 1.  DX, DY and MAGV are analogue and ignored.
// Pixels past the end of local memory or past coordinate 2047 read black.
//
// A DISPLAY1 of 0 is a display not set up yet: no frame, no message.  A DW
// or DH of 0, a DISPFB1 width of 0 or a storage mode other than PSMCT32,
// PSMCT24, PSMCT16 and PSMCT16S gives no frame and one message per distinct
// register setting ("GS display: ...", on stderr).
//
// Headless output: "QURO_FRAMES=<dir>" writes frame_NNNNNN.png files of the
// read-out frames into dir (created when missing), every nth with
// "QURO_FRAMES_EVERY=n", at most n files with "QURO_FRAMES_MAX=n".  A
// directory that cannot be written or a bad number gives one message and no
// files; a failed write gives one message and stops the output, never the
// program (an unwritable directory or a failed write is a failed output:
// KERNEL_outputfailed).  The files are written on worker threads (framefiles.h), all of
// them before the program ends.  "QURO_FRAMES_DRAWN=n" (with every nth
// written) draws only the primitives of the n pictures before each written
// one, so that a long run that keeps few pictures draws few; transfers into
// local memory go on meanwhile (GS_setprimitives), and a picture that
// depends on an earlier undrawn one (a cross-fade from it) may differ.
#pragma once
#include <cstdint>
#include <vector>

struct GSFRAME {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3 bytes, row by row
};

// The displayed picture in its buffer's own pixels, row by row, for the
// window: 2 bytes a pixel for the 16-bit modes (R bits 0-4, G 5-9, B 10-14,
// the alpha bit 15), 4 for the 32- and 24-bit ones (R, G, B in bytes 0-2).
struct GSPICTURE {
    int32_t width = 0, height = 0, bytesPerPixel = 0;
    std::vector<uint8_t> pixels;
};

// Reads the displayed picture from the registers as they stand: 1 and the
// frame, or 0 (no frame: the display is not set up or its setting is bad).
int32_t GSDISPLAY_readout(GSFRAME *out);
// A vertical blank starts: the frame is read out, counted, checksummed and
// handed to the outputs.
void GSDISPLAY_vblank();
// Frames read out at blanks since the start (or the last reset) and the CRC
// (zlib's CRC-32 of the RGB bytes) of the last one, 0 before any.
uint32_t GSDISPLAY_frameCount();
uint32_t GSDISPLAY_lastFrameCrc();
// The last frame read out at a blank (empty before any).
const GSFRAME *GSDISPLAY_lastFrame();
// Reads the picture now and writes it to path as PNG: 1 on success, 0 with
// a message when there is no frame or the file cannot be written.
int32_t GSDISPLAY_saveFrame(const char *path);
// Test scripting: counters, last frame, messages and the output settings
// back to their start (the environment is read again at the next blank).
void GSDISPLAY_reset();
// Waits until the frame files of the blanks so far are written.
void GSDISPLAY_flush();
// Called with the blank's number each time a frame file is queued for
// writing (null: none), so that a run's log can say which picture followed
// what.
void GSDISPLAY_setFrameFileHook(void (*hook)(uint32_t blank));

// The process consumes its pictures only through the frame files and the
// window: when the environment asks for neither (no "QURO_FRAMES", no
// "QURO_WINDOW"), the GS stops drawing (GS_setdrawing) and the blanks keep
// no picture, since nothing would look at one; the picture is only the
// match's presentation.  A later read-out (GSDISPLAY_readout,
// GSDISPLAY_lastFrame, GSDISPLAY_lastFrameCrc, GSDISPLAY_saveFrame) or a
// local-to-host transfer turns drawing on again (GS_wantpixels).  Returns 1
// when drawing was turned off.
int32_t GSDISPLAY_declareunwatched();

// The pace of the pictures.  A blank shows a new picture (it is flipped)
// when the buffer it shows was drawn into or written since the blank
// before, or the display registers changed.  A blank that shows none is
// missed when it falls between two flips at most 60 blanks apart: the game
// was drawing the next picture and it was not ready; a longer wait is a
// pause in the drawing (loading, a still screen), before the first picture
// and after the last nothing is drawn.  With "QURO_FPS=1" every 5
// seconds of host time print "FPS <pictures a second> missed <k>" (the
// blanks missed in those seconds) on stderr.
struct GSPACE {
    uint32_t flipped, blanks, missed;
};
GSPACE GSDISPLAY_pace();
// One line on stderr: "FRAMES flipped <n> blanks <m> missed <k>" (the end
// of a run prints it).
void GSDISPLAY_report();

// Pixel conversion to RGB8 (out gets 3 bytes): PSMCT32 and PSMCT24 take the
// low three bytes, PSMCT16 and PSMCT16S expand their 5-bit channels by bit
// replication; the alpha bits are not shown.
void GSDISPLAY_torgb(uint32_t psm, uint32_t pixel, uint8_t *out);

// Writes an RGB8 picture as a PNG file: 1 on success, 0 (the reason in
// *error when given) when the file cannot be written.
int32_t GSPNG_write(const char *path, const GSFRAME &frame, const char **error = nullptr);
// The same file's bytes made in memory (out replaced): 1, or 0 and the
// reason in *error when given.
int32_t GSPNG_encode(const GSFRAME &frame, std::vector<uint8_t> *out, const char **error = nullptr);
// Writes bytes to a new file at path: 1, or 0 and the reason.
int32_t GSPNG_save(const char *path, const std::vector<uint8_t> &bytes, const char **error = nullptr);
