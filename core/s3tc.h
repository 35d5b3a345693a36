// S3TC block encoder: 4 x 4 tiles of a 32-bit image become 8-byte colour
// blocks (the DXT1 layout), each optionally preceded by an explicit (DXT3) or
// interpolated (DXT5) alpha block.
//
// Colours are fitted in double precision: a principal-axis search over level
// assignments of the tile's distinct colours, an optional box-constrained
// refinement, then a search over the 5:6:5 grid values around the fitted
// endpoints.  Tiles of one colour are encoded from a table of endpoint pairs
// whose interpolations hit each 8-bit value exactly.  The output depends only
// on the input bytes, so the floating-point order of every sum is fixed:
// these sources must be built without contraction or fast-math.
//
// The working records and tables are module storage: one thread at a time.
#pragma once
#include <cstdint>

// S3TCencode flags: bits 0-7 the colour kind, bits 8-15 the alpha kind.
enum : uint32_t {
    S3TC_COLOURALL = 0,         // 0 or 1: every pixel inside the image is fitted
    S3TC_COLOURTRANSPARENT = 2, // alpha below 65: transparent, index 3
    S3TC_ALPHAEXPLICIT = 0x100, // 4-bit alpha block before each colour block
    S3TC_ALPHAINTERP = 0x200,   // interpolated alpha block before each colour block
    S3TC_KEEPZERO = 0x10000,    // interpolated alpha: alpha 0 stays exact
    S3TC_KEEPONE = 0x20000,     // interpolated alpha: alpha 255 stays exact
};

// The colour work record of one tile.
struct _RGBBlock {
    int32_t count;         // pixels taking part, 0..16
    double colour[16][3];  // their channels / 255, in tile order
    double weight[3];      // channel weights
    int32_t nColours;      // palette size allowed: 4, or 3 when some pixel is transparent
    int32_t nUsed;         // palette size chosen: 4 or 3
    int32_t endPoint[2][3]; // 5:6:5 endpoints
    int32_t index[16];     // palette index per taking-part pixel
};

// The interpolated alpha work record of one tile.
struct _AlphaBlock {
    int32_t count;       // pixels inside the image, 0..16
    float alpha[16];     // their alpha in row order, 0..1
    int32_t keepZero;    // alpha 0 must stay exact
    int32_t keepOne;     // alpha 1 must stay exact
    int32_t nLevels;     // result: 8 or 6
    int32_t endPoint[2]; // result: a0, a1
    int32_t index[16];   // result: interpolated-alpha index per pixel
};

// Encodes width x height pixels of 4 bytes (rows rowBytes apart; bytes 0-2
// colour channels 0-2, byte 3 alpha) into destination, tiles row by row.
// weights points to three channel weights.  packAs1555 writes the endpoint
// words as 1:5:5:5 (channel 2 in the top field), bigEndian the colour block
// high byte first.  Returns the bytes written (8 or 16 per tile; 0 for an
// empty image).
int32_t S3TCencode(int32_t width, int32_t height, int32_t rowBytes, const void *source, void *destination,
                   uint32_t flags, const float *weights, int32_t packAs1555, int32_t bigEndian);

// --- Colour fit (s3tccolour.cpp) ---
// Fits one tile: reads count, colour, weight, nColours; writes nUsed,
// endPoint and index.  Does nothing for a null block or count 0.
void CodeRGBBlock(_RGBBlock *block);
// Unit principal direction of n points.
void getAxis(int32_t n, const double (*points)[3], double axis[3]);
// Unit direction between the two points farthest apart.
void getDiameter(int32_t n, const double (*points)[3], double axis[3]);
// order = 0..n-1 sorted by projection on axis; equal projections keep their
// index order (tieFlag 0) or put the later index first (tieFlag 1).
void sortProjection(int32_t n, const double (*points)[3], const double axis[3], int32_t *order, int32_t tieFlag);
// 1 when a equals b or b reversed (n 0 gives 1), 0 otherwise (n < 0 gives 0).
int32_t sameOrder(int32_t n, const int32_t *a, const int32_t *b);
// Level searches along order over n points (frequency-weighted colours
// relative to the mean) with frequencies mult.  *levels: the highest level
// allowed on entry, the highest used (1 for two clusters) on return.  Write
// the line's endpoints at level 0 and the top level and the new direction;
// return the fitting error.  The clipped search holds the endpoints inside
// range (low[3], high[3]).
double search43Mult(int32_t *levels, int32_t n, const double (*points)[3], const double *mult, const int32_t *order,
                    double endPoints[2][3], double axis[3]);
double searchClipped43Mult(int32_t *levels, int32_t n, const double (*points)[3], const double *mult,
                           const int32_t *order, const double range[2][3], double endPoints[2][3], double axis[3]);

// --- Endpoint rounding (s3tcround.cpp) ---
// Rounds fitted endpoints (absolute weighted space) to 5:6:5 and indexes the
// u points.  *mode: the fit's kind on entry (4 or 3 levels, 2 clusters), the
// palette size chosen on return.  Returns the chosen rounding's error.
double mapAndRoundMult(int32_t *mode, int32_t nColours, int32_t u, const double (*points)[3], const double *m,
                       const double weight[3], const double endPoints[2][3], int32_t outEndPoints[2][3],
                       int32_t *outIndex);
// One rounding of a pair of endpoints for a palette of 3 or 4 colours.
double roundMult(int32_t paletteSize, int32_t u, const double (*points)[3], const double *m, const double weight[3],
                 const double endPoints[2][3], int32_t outEndPoints[2][3], int32_t *outIndex);
// A tile of one colour (points weighted): *mode the palette size allowed on
// entry and used on return.  Returns the chosen form's error.
double allSame(int32_t *mode, int32_t n, const double (*points)[3], const double weight[3],
               int32_t outEndPoints[2][3], int32_t *outIndex);

// --- Interpolated alpha (s3tcalpha.cpp) ---
// Fits one alpha tile: reads count, alpha, keepZero, keepOne; writes
// nLevels, endPoint and index.
void CodeAlphaBlock(_AlphaBlock *block);
// Fits n values in 0..1 with 8 or 6 levels; writes the two 8-bit endpoints
// and n indices in block numbering; returns the squared error in 8-bit units
// (0, and nothing written, for n = 0).
double quantizeAlpha(int32_t levels, int32_t n, const double *values, int32_t endPoints[2], int32_t *indices);
