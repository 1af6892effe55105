// The document's file as the host keeps it: its revision and its autosave backup.
#ifndef GRAPHICS_CORE_DOCFILE_H
#define GRAPHICS_CORE_DOCFILE_H

#include "gfx.h"

// Stamps the descriptor with the host's current file revision; returns it.
DocInfo* geUpdateVersion(GFX* gfx, DocInfo* doc);
// Removes the document's autosave backup and starts the autosave interval anew.
void grRemoveBackupFile(GFX* gfx, DocInfo* doc);

#endif
