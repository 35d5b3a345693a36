// Pop-up drawing and the pop-up picture archive.  The presentation chooses,
// fills and fades the in-match pop-ups (cmn/src/be/bepopup.h); this module
// turns the current layout into screen-space drawing every frame (boxes,
// arcs, texts and pictures) and registers the pictures of the archive
// "data\popups\popups.abg", with both teams' logos and the competition logo,
// with the front end's texture manager.
//
// The archive is one shape file or an archive of shape files, either
// optionally refpack-packed.  RMPOPUP_initTextures keeps its one-line trace
// in the shared call log ("RMPOPUP_initTextures") so loop tests read the
// order of the match's calls.
#pragma once
#include <cstdint>

struct FETEXDESC;
struct BEPOPIO_POPUP;
struct BEPOPIO_OBJECT;

enum { RMPOPUP_MAXSHAPES = 40 };

// The archive's picture handles: the number the last file added, the total.
struct RMPOPUP_FILEDESC {
    FETEXDESC *desc[RMPOPUP_MAXSHAPES];
    int32_t added;
    int32_t total;
};
extern RMPOPUP_FILEDESC sFileDesc;
extern void *gRMPopup_BigFile;  // the archive image (unpacked), or null
extern int32_t gRMPopup_BigSize;
extern FETEXDESC *homeLogoTexture, *awayLogoTexture, *leagueLogoTexture;

// Back-end start-up: loads the archive, unpacking a packed one into its own
// block ("popups cache"); a damaged or missing archive leaves none.
void RMPOPUP_loadBigFile();
// Takes an archive image of size bytes the caller made with MEM_alloc (the
// module owns it afterwards; it is freed when a packed image was unpacked
// or it is refused).  1 when an archive is kept.
int32_t RMPOPUP_takeArchive(void *image, int32_t size);
// Match entry: registers the archive's pictures (at most RMPOPUP_MAXSHAPES)
// and finds the logos.
void RMPOPUP_initTextures();
void RMPOPUP_purgeBigFile();

// Scene slot functions: init does nothing, render draws the current pop-up,
// purge clears the logo handles.
void RMPOPUP_init(void *object = nullptr);
void RMPOPUP_render(void *object = nullptr);
void RMPOPUP_purge(void *object = nullptr);

// Draws one layout.
void _drawPopup(BEPOPIO_POPUP *layout);
// Whether a picture with that input-output id is shown in that pop-up type.
int32_t _showPicture(int32_t fieldId, int32_t popupType);
