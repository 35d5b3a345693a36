// The goal nets: while the ball is nowhere near a net the scene draws the
// stadium's two static net models; when the ball strikes a net (event 88)
// they are hidden, a cloth model of one net is pushed at the point of
// impact and drawn at both goals for five seconds.  Replays re-run the
// cloth from the impact recorded in each replay frame.  The nets only
// present the match: nothing here is read by the simulation.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmnetmodel.h"
#include "cmn/src/rm/rmspringnet.h"
#include "core/vector.h"
#include "lib/sgr/sgr_da.h"

struct SGR_Texture;

// The impact block of a replay frame (its last 28 bytes).
struct _REPLAY_MISC_DEF {
    float position[3];
    float velocity[3];
    int32_t tick;
};
static_assert(sizeof(_REPLAY_MISC_DEF) == 28);

struct RMNETSTATE {
    int32_t net_abort;
    SGR_Texture *NetTexture;
    SpringNetwork *springnet;
    int32_t num_points;
    float net_active;
    float net_active_start;
    int32_t net_time;
    int32_t net_time_fraction;
    float impulse_position[3];
    float impulse_velocity[3];
    int32_t impulse_time;
    float net_scale[3];
    float net_radius;
    SGRDA_Obj *net_sgr_object;
    COORD4 *net_sgr_verts;
    COORD4 *net_sgr_tverts;
    uint32_t *net_sgr_colors;
    int32_t net_sgr_outofsync;
    int32_t EnablePS2KValue;
    int32_t PS2KValue, PS2KValueZO, PS2KValueZI;
    int32_t rendercontrolmesh;
    int32_t showcycles;
    SGRDA_Obj *net_sgr_lines;  // the springs as lines, made on first use
    COORD4 *net_sgr_lineverts;
    uint32_t *net_sgr_linecolors;
};
extern RMNETSTATE gRMNet;

// The rest shape resets return to: the lattice widened once per program
// run, then the settled shape of the last init.
const float *RMNET_restPoints();

// Scene slot functions; the init's object is the slot's render object.
void RMNET_init(void *slotObject);
void RMNET_render(void *object);
void RMNET_purge(void *object);

// Event 88's handler; returns 1.
int32_t rmnet_collisionCallback(int32_t eventId, void *payload);
// The replay recorder's misc callback: the last impact.
void rmnet_replay_callback(uint32_t misc[7]);
// The replay steps of a frame: its impact record, game time t and 16.16
// fraction.
void RMNET_updateReplay(const _REPLAY_MISC_DEF *record, int32_t t, int32_t fraction);
// The texture LOD K value for a vertical field of view in radians.
int32_t RMNET_computeKValue(float fov);
