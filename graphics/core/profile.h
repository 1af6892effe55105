// The user's graphics settings in the host's profile.
#ifndef GRAPHICS_CORE_PROFILE_H
#define GRAPHICS_CORE_PROFILE_H

#include "gfx.h"

// Profile codes the editor reads.
enum {
    PROF_PICK_TOLERANCE = 5262,
    PROF_DRAG_ECHO = 5263,
    PROF_DOTTED_GRID = 5264,
    PROF_PIXEL_TOOL_LOCK = 5265,
    PROF_FULL_FILL = 5266,
    PROF_5319 = 5319,
    PROF_HIT_INSIDE = 5318,
    PROF_TOOL_PALETTE = 5360,
    PROF_COLOR_PALETTE = 5361,
    PROF_SHADOWS = 5234,
    PROF_GUIDES = 5239,
    PROF_RULERS = 5362,
    PROF_PAGE_GRID = 5364,
    PROF_STICKY = 5231,
    PROF_5365 = 5365,
    PROF_SNAP_GRID = 5232,
    PROF_GRID = 5363,
    PROF_PAPER_WIDTH = 5300,
    PROF_PAPER_HEIGHT = 5301,
    PROF_TOP_MARGIN = 5302,
    PROF_BOTTOM_MARGIN = 5303,
    PROF_LEFT_MARGIN = 5304,
    PROF_RIGHT_MARGIN = 5305,
    PROF_HEADER_DISTANCE = 5306,
    PROF_FOOTER_DISTANCE = 5307,
    PROF_5238 = 5238,
    PROF_FIT_PAGE = 5242,
    PROF_AUTOSAVE_MINUTES = 5196,
    PROF_USER_NAME = 5205,
    PROF_WINDOW_GEOMETRY = 5366,
};

// Reads every setting into a new context; a main context also registers interest in the
// settings that GEFetchProfile re-reads.
void grReadProfile(GFX* gfx, int mainContext);
// Paper size, margins and header and footer distances.
void readPrintSetup(GFX* gfx, PrintInfo* pi);
// Re-reads the setting whose host name is name, after a change.
void GEFetchProfile(GFX* gfx, const char* name);
// The user name of the document comments: profile 5205, else the login name.
const char* GEFetchUserName(void);

#endif
