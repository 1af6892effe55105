// Object queries of macros: which things of the current page are of a type, selected, at or
// inside an area, matching attributes or tagged; tag lists; reading order of things.
#ifndef GRAPHICS_CORE_QUERY_H
#define GRAPHICS_CORE_QUERY_H

#include "gfx.h"
#include "msgids.h"

enum QueryKind { QK_TYPE = 0, QK_SELECTED, QK_AT, QK_INSIDE, QK_MATCHING, QK_TAGGED };

// Room of an expression or type name, terminator excluded; longer ones are refused.
enum { QUERY_TEXT_MAX = 1024 };

// 0 with the not-flag and the kind stored when the expression is understood, else 1.
int extractQueryExpression(GFX* gfx, DataPtr expr, int* notFlag, int* kind);
// The top-level things a thing list value names (task memory, the caller frees it; null when
// none).
void extractTList(GFX* gfx, DataPtr list, int* count, thing*** things);
// Tool-type code of a type name, 0 for any other name.
int extractToolType(GFX* gfx, DataPtr name);
// 0 with the area in page units (relative to the page origin) when the value is an array of
// four numbers (inches), else 1.
int extractArea(GFX* gfx, DataPtr area, int* x, int* y, int* w, int* h);

// The queries: ids of the things that pass (or, with notFlag, fail), in list order; the array
// is task memory owned by the caller, null when the count is 0.
void GEdoTypeQuery(GFX* gfx, int notFlag, DataPtr typeName, DataPtr list, int* count, int** ids);
void GEdoSelectedQuery(GFX* gfx, int notFlag, DataPtr list, int* count, int** ids);
void GEdoInsideQuery(GFX* gfx, int notFlag, int inside, DataPtr area, DataPtr list, int* count, int** ids);
void GEdoAttrQuery(GFX* gfx, int notFlag, DataPtr attrs, DataPtr list, int* count, int** ids);
void GEdoTagQuery(GFX* gfx, int notFlag, DataPtr tag, DataPtr list, int* count, int** ids);

// Tag lists: 0 when a list was built from a string or an array of strings, else 1 (nothing
// kept). The strings are task memory owned by the list.
int extractTagType(GFX* gfx, TagList* out, DataPtr tag);
int grMatchTags(GFX* gfx, const TagList* a, const TagList* b);
void geFreeTagList(GFX* gfx, TagList* list);

// Reading order: rows by top (within the tolerance), each row left to right.
void bSortByY(GFX* gfx, thing** things, int first, int last, int tolerance);
void bSortByX(GFX* gfx, thing** things, int first, int last, int tolerance);
void geSortThingsXY(GFX* gfx, thing** things, int count, int tolerance);

// The query builtin's work on its argument array [things, expression, argument]: the
// expression is parsed before anything is queried. Returns none with *result the array of ids
// (none when no thing qualifies), or an error text in task memory (the catalogue texts of
// QUERY_MSG_NO_EXPRESSION and QUERY_MSG_BAD_EXPRESSION).
char* geRunQuery(GFX* gfx, DataPtr args, DataPtr* result);

#endif
