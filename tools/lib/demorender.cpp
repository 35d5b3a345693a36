#include "tools/lib/demolighting.h"
#include "tools/lib/demorender.h"

#include <cstdint>
#include <vector>

#include "tools/lib/scenewriter.h"

const char *const DEMORENDER_scenePath = "data/cmn/scene/BEsceneZ.cs";

std::string DEMORENDER_cfgDefIni() {
    return "// Render configuration: the defaults of every platform\n"
           "[RMCONFIG_DATA]\n"
           "PITCH_DETAIL_RENDER=1\n"
           "SKY_RENDER=1\n"
           "PITCH_SHADOW_RENDER=1\n"
           "TRACK_RENDER=1\n"
           "CROWD_ANIMATION=1\n"
           "SIDELINE_ELEMENT_RENDER=1\n"
           "CROWD_RENDER=1\n"
           "LINESMEN_ENABLED=1\n"
           "PLAYERSHADOW_ENABLED=1\n"
           "PLAYER_LOD_HIGH_NEAR=-1.0\n"
           "PLAYER_LOD_HIGH_FAR=600.0\n"
           "PLAYER_LOD_MED_NEAR=600.0\n"
           "PLAYER_LOD_MED_FAR=1400.0\n"
           "PLAYER_LOD_LOW_NEAR=1400.0\n"
           "PLAYER_LOD_LOW_FAR=3000.0\n"
           "PLAYER_LOD_SLOW_NEAR=3000.0\n"
           "PLAYER_LOD_SLOW_FAR=15000.0\n"
           "PLAYERHEAD_LOD_HIGH_NEAR=-1.0\n"
           "PLAYERHEAD_LOD_HIGH_FAR=400.0\n"
           "PLAYERHEAD_LOD_MED_NEAR=400.0\n"
           "PLAYERHEAD_LOD_MED_FAR=1000.0\n"
           "PLAYERHEAD_LOD_LOW_NEAR=1000.0\n"
           "PLAYERHEAD_LOD_LOW_FAR=3000.0\n"
           "PLAYERSHADOW_LOD_HIGH_NEAR=-1.0\n"
           "PLAYERSHADOW_LOD_HIGH_FAR=1200.0\n"
           "PLAYERSHADOW_LOD_LOW_NEAR=1200.0\n"
           "PLAYERSHADOW_LOD_LOW_FAR=6000.0\n"
           "PLAYERACCS_LOD_NEAR=-1.0\n"
           "PLAYERACCS_LOD_FAR=800.0\n"
           "SMALLFLAG_ENABLED_PERCENTAGE=100\n"
           "FLAG_ANIMATION_DURING_GAMEPLAY=1\n"
           "CAMERA_FLASHES_ENABLED=1\n"
           "FLARES_ENABLED_DURING_GAMEPLAY=1\n"
           "FLARES_ENABLED_PERCENTAGE=100\n"
           "STREAMERS_ENABLED_PERCENTAGE=100\n"
           "GODRAYS_ENABLED_DURING_GAMEPLAY=1\n"
           "LIGHTGLOWS_ENABLED_PERCENTAGE=100\n"
           "LIGHTGLOWS_ENABLED_DURING_GAMEPLAY=1\n"
           "DISABLE_NET_PHYSICS=0\n"
           "RMRAIN_ENABLED=1\n"
           "RMRAIN_NUM_DROPS=2000\n"
           "RMRAIN_DEPTH=2000.0\n"
           "RMRAIN_NUM_BLOCKS_PER_SIDE=4\n"
           "SCREENGRAB_SIZE=256\n";
}

std::string DEMORENDER_cfgPs2Ini() {
    // The console draws fewer flags, flares and drops than the defaults ask.
    // The demo's stadiums have no sky model: the stadium's background colour
    // shows behind them instead.
    return "// Render configuration: the console's own values over the defaults\n"
           "[RMCONFIG_DATA]\n"
           "SKY_RENDER=0\n"
           "SMALLFLAG_ENABLED_PERCENTAGE=60\n"
           "FLARES_ENABLED_PERCENTAGE=50\n"
           "STREAMERS_ENABLED_PERCENTAGE=50\n"
           "LIGHTGLOWS_ENABLED_PERCENTAGE=75\n"
           "RMRAIN_NUM_DROPS=1200\n"
           "RMRAIN_NUM_BLOCKS_PER_SIDE=3\n"
           "PLAYER_LOD_HIGH_FAR=500.0\n"
           "PLAYER_LOD_MED_NEAR=500.0\n";
}

std::string DEMORENDER_scene() {
    // Drawing order: sky and stadium, pitch, people, effects, overlays.
    const std::vector<SCENESLOT> slots = {
        {"RMSTADIUM_init", "RMSTADIUM_render", "RMSTADIUM_purge", ""},
        {"RMSCREENFX_init", "RMSCREENFX_renderSkyFog", "0", "stadium.nSkyEnable"},
        {"RMPITCH_init", "RMPITCH_render", "RMPITCH_purge", "stadium.nPitchDetailEnable"},
        {"RMLINE_init", "RMLINE_render", "RMLINE_purge", "stadium.nTrackEnable"},
        {"RMDRAWONFIELD_init", "0", "RMDRAWONFIELD_cleanup", ""},
        {"RMINDICATORONFIELD_init", "RMINDICATORONFIELD_render", "RMINDICATORONFIELD_cleanup", ""},
        {"RMSOFTSHADOW_init", "RMSOFTSHADOW_render", "RMSOFTSHADOW_purge", ""},
        {"0", "RMBALLSHADOW_render", "0", ""},
        {"RMCORNER_init", "RMCORNER_render", "RMCORNER_purge", ""},
        {"RMSMOKE_init", "RMSMOKE_render", "RMSMOKE_purge", "stadium.nSLEEnable"},
        {"RMFLAG_init", "RMFLAG_render", "0", "smallFlags.renderFlags"},
        {"RMTROPHY_init", "RMTROPHY_render", "0", "trophy.bRender"},
        {"RMPLAYER_init", "RMPLAYER_render", "RMPLAYER_purge", ""},
        {"RMNET_init", "RMNET_render", "RMNET_purge", ""},
        {"0", "RMLIGHTMAN_updateSphere", "0", "lighting.lightTuneSphere.bActive"},
        {"RMSMOKEFLARE_init", "RMSMOKEFLARE_render", "RMSMOKEFLARE_purge", ""},
        {"RMLIGHTGLOW_init", "RMLIGHTGLOW_render", "RMLIGHTGLOW_purge", ""},
        {"RMSTREAMERGROUP_init", "RMSTREAMERGROUP_render", "RMSTREAMERGROUP_purge", ""},
        {"RMFLASH_init", "RMFLASH_render", "RMFLASH_purge", ""},
        {"RMRAIN_init", "RMRAIN_render", "RMRAIN_purge", ""},
        {"RMGODRAY_init", "RMGODRAY_renderpass1", "0", ""},
        {"0", "RMGODRAY_renderpass2", "RMGODRAY_purge", ""},
        {"0", "RMSCREENFX_render", "RMSCREENFX_purge", ""},
        {"RMINDICATOR_init", "RMINDICATOR_render", "RMINDICATOR_purge", ""},
        {"RMKICKMETER_init", "RMKICKMETER_render", "RMKICKMETER_purge", ""},
        {"RMCLOCK_init", "RMCLOCK_render", "RMCLOCK_purge", ""},
        {"RMPOPUP_init", "RMPOPUP_render", "RMPOPUP_purge", ""},
        {"RMWATERMARK_init", "RMWATERMARK_render", "RMWATERMARK_purge", ""},
        {"RMFONTBUFFER_init", "RMFONTBUFFER_render", "0", ""},
        {"RMTRANS_init", "RMTRANS_render", "RMTRANS_purge", ""},
    };
    const std::vector<std::string> binds = {"stadium.skytransform", "pitch.detailtransform", "ball.transform",
                                            "kit[WV_KIT_HOME].kitID", "kit[WV_KIT_AWAY].kitID", "allplayers.nPS2KValue"};
    return SCENEWRITER_scene(slots, binds);
}

std::string DEMORENDER_directory() {
    std::vector<VFSENTRY> files = {{"BEsceneZ.cs", DEMORENDER_scenePath}};
    for (const std::string &font : DEMOLIGHTING_fontNames()) files.push_back({font, DEMOLIGHTING_fontPath});
    return SCENEWRITER_directory(files,
                                 {"LOADCB_initscene", "LOADCB_initPSscene", "LOADCB_beginPlayers",
                                  "LOADCB_donehometeam", "LOADCB_doneawayteam", "LOADCB_doneplayers",
                                  "LOADCB_initstadium", "LOADCB_doneinitscene"});
}

std::string DEMORENDER_mowPatternIni() {
    // Stripes, checks, diagonals and rings in turn, the night variants of a
    // stadium mown as its day model.
    std::string text = "// Mowing patterns of the stadium models\n[MOWPATTERNS]\n";
    for (int32_t model = 0; model < 59; ++model)
        text += "STAD" + std::to_string(model) + "=" + std::to_string(model % 4) + "\n";
    return text;
}
