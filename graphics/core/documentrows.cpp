// The document rows that the pages floor and the save command fill.
#include "core/documentrows.h"

constinit GeDocumentRows geDocumentRows = {};
