// The texture manager: one texture descriptor per front-end image, found by
// the texture file the image was cut from and its four-character shape id,
// counted per widget use and resolved to its place on a 256 x 256 texture
// page ("XX00" .. "XX63") of its art file.
//
// Groups: 0 the global art (permanent), 1 the current screen's art, 2 images
// a screen or widget uploaded itself (purged at release).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fetexdesc.h"

void FETEXMGR_init(int32_t descriptors);
void FETEXMGR_purge();
// One more use of image index of shapeFile; the descriptor or 0 (a page
// image, no texture file name, a bad index or no free descriptor).
FETEXDESC *FETEXMGR_registerTexture(const char *textureFile, void *shapeFile, uint32_t shapeId, int32_t index,
                                    uint32_t group);
// Registers the images of shapeFile up to the first page in group 2, the
// descriptors into out (room for the file's count); how many.
int32_t FETEXMGR_uploadShapeFile(const char *textureFile, void *shapeFile, FETEXDESC **out);
FETEXDESC *FETEXMGR_uploadShape(const char *textureFile, uint32_t shapeId, int32_t index, void *shapeFile);
FETEXDESC *FETEXMGR_getDescriptor(const char *name, uint32_t shapeId);
void FETEXMGR_purgeTexture(FETEXDESC *descriptor);
void FETEXMGR_purgeDescriptor(FETEXDESC *descriptor);
void FETEXMGR_purgeTextureGroup(uint32_t group);
// Resolves the descriptors in use and not yet resolved against the files.
void FETEXMGR_update();
void FETEXMGR_purgeAllTextures();
// Purges every descriptor in use whose shape file or page lies inside the
// bytes [block, block + size) (an art file about to be freed) and forgets
// the update's last file when it lies there.
void FETEXMGR_purgeFile(const void *block, int32_t size);
void FETEXMGR_clearCached();
int32_t FETEXMGR_getTextureWidth(const FETEXDESC *descriptor);
int32_t FETEXMGR_getTextureHeight(const FETEXDESC *descriptor);
int32_t FETEXMGR_inUse();

// The three comma-separated fields of an image comment "file,index,count".
void FETEXMGR_getShapeNameFromComment(const char *comment, char *out, int32_t size);
int32_t FETEXMGR_getShapeIndexFromComment(const char *comment);
int32_t FETEXMGR_getShapeCountFromComment(const char *comment);
// The page name of an image at (x, y): "XX%02d" of 8 * (y / 256) + x / 256;
// false for a negative position (no page).
bool FETEXMGR_pageName(int32_t x, int32_t y, char *out);
