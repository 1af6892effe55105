// Suppression and toggles of the tool palette, colour palette, rulers and page bar.
#include "core/palettes.h"

#include "core/javastate.h"
#include "core/modified.h"
#include "msgids.h"

int grSuppressPalettes(GFX* gfx, int tools, int colours, int rulers, int pageBarInactive) {
    // The requests are reduced to 0 or 1 so that they can be compared with the stored suppression
    // bits.
    tools = tools ? 1 : 0;
    colours = colours ? 1 : 0;
    rulers = rulers ? 1 : 0;
    if (pageBarInactive)
        KvInactivePageBar(gfx->shell);
    else
        KvactivePageBar(gfx->shell);
    int rulersToggled = 0, coloursToggled = 0, toolsToggled = 0;
    int suppressed = (gfx->optionFlags & OF_NO_RULERS) ? 1 : 0;
    // The host call is a toggle, so it is made only when the mode shows the rulers and the
    // suppression really changes. Asking twice for suppressed rulers toggles once; a second toggle
    // would bring them back.
    if ((gfx->modeFlags & MF_RULERS) && rulers != suppressed) {
        KvToggleGErulers(gfx->shell);
        rulersToggled = 1;
    }
    // Stored after the comparison above, which needs the old bit, and stored even when the mode
    // has no rulers to toggle.
    gfx->optionFlags = rulers ? gfx->optionFlags | OF_NO_RULERS : gfx->optionFlags & ~OF_NO_RULERS;
    suppressed = (gfx->optionFlags & OF_NO_COLOR_PALETTE) ? 1 : 0;
    if ((gfx->modeFlags & MF_COLOR_PALETTE) && colours != suppressed) {
        KvToggleColorpal(gfx->shell);
        coloursToggled = 1;
    }
    gfx->optionFlags =
        colours ? gfx->optionFlags | OF_NO_COLOR_PALETTE : gfx->optionFlags & ~OF_NO_COLOR_PALETTE;
    int result = rulersToggled | coloursToggled;
    suppressed = (gfx->optionFlags & OF_NO_TOOL_PALETTE) ? 1 : 0;
    if (tools != suppressed) {
        if (gfx->modeFlags & MF_TOOL_PALETTE) {
            KvTogglePalette(gfx->shell);
            toolsToggled = 1;
        }
        result = toolsToggled;
        gePokeDialogs(gfx, POKE_PALETTES, 0);
    }
    gfx->optionFlags = tools ? gfx->optionFlags | OF_NO_TOOL_PALETTE : gfx->optionFlags & ~OF_NO_TOOL_PALETTE;
    // The tool bar is rebuilt on each call, after all three suppression bits are up to date.
    result |= KvRebuildToolBar(gfx->shell);
    // The last argument is inverted: it is 1 for an active page bar.
    geJavaSendPaleteToggleInfo(gfx, rulersToggled, coloursToggled, toolsToggled, pageBarInactive ? 0 : 1);
    return result;
}

int grTogglePalette(GFX* gfx) {
    // A suppressed palette is not toggled, so its state stays in step with the suppression bit;
    // the caller gets 1.
    if (gfx->optionFlags & OF_NO_TOOL_PALETTE) return 1;
    return KvTogglePalette(gfx->shell);
}

int grToggleColorpal(GFX* gfx) {
    if (gfx->optionFlags & OF_NO_COLOR_PALETTE) return 1;
    return KvToggleColorpal(gfx->shell);
}

int grToggleRulers(GFX* gfx) {
    if (gfx->optionFlags & OF_NO_RULERS) return 1;
    return KvToggleGErulers(gfx->shell);
}
