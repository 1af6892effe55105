// The layers of the current page by number: their questions, and the commands on things' and
// pages' layers. Whether a thing is selectable or movable, asked by every floor, is
// core/layers.h. None of the questions has side effects; a layer number beyond the page's
// layers answers 0.
#ifndef GRAPHICS_PAGES_LAYERS_H
#define GRAPHICS_PAGES_LAYERS_H

#include "gfx.h"

// Questions about the current page's layers by number: 0 for a number outside its layers.
int countHiddenLayers(GFX* gfx, int* count);
int layerIsHidden(GFX* gfx, int n);
int layerIsLocked(GFX* gfx, int n);
int layerIsTemplate(GFX* gfx, int n);
int layerNotSelectable(GFX* gfx, int n);
// 1 for none; 0 for a hidden thing or one on no layer of the current page; else the layer's
// printable flag.
int tPrintable(GFX* gfx, thing* t);
// The layer's name (cut to nameRoom - 1 characters and a 0), flags and number of things; for a
// number outside the layers an empty name, zeros and printable 1.
void getLayerInfo(GFX* gfx, int n, uint16_t* name, int nameRoom, int* length, int* locked, int* hidden,
                  int* count, int* printable);

// Commands on things: the flag on the thing and everything inside it, the layer of a thing
// and its contents, and hiding, revealing and locking the marked, unmarked or all things.
void tSetLock(GFX* gfx, thing* t, int on);
void tChangeLayer(GFX* gfx, thing* t, int n);
void hideMarked(GFX* gfx);
void hideUnMarked(GFX* gfx);
void revealAll(GFX* gfx);
void markReveal(GFX* gfx);
void lockMarked(GFX* gfx);
void unlockMarked(GFX* gfx);
void unlockAll(GFX* gfx);

// Commands on the current page's layers; the master layer keeps its flags.
void setHiddenLayer(GFX* gfx, int n, int on);
void hideLayer(GFX* gfx, int n);
void showLayer(GFX* gfx, int n);
void setLockedLayer(GFX* gfx, int n, int on);
void lockLayer(GFX* gfx, int n);
void unlockLayer(GFX* gfx, int n);
void setPrintableLayer(GFX* gfx, int n, int on);
void printableLayer(GFX* gfx, int n);
void nonprintableLayer(GFX* gfx, int n);
void markLayer(GFX* gfx, int n);
// Layer 0 stays; the things of a deleted layer move to layer 0.
void deleteLayer(GFX* gfx, int n);
// Moves the marked things to the layer, or with none marked makes it the layer for new things.
void gChangeLayer(GFX* gfx, int n);

#endif
