/* The records a spreadsheet hands the graphics library's ssbgChartUpdateGroup when its cells
 * change: one record per call, of the kind the call names. Each starts with the presence-flag
 * word. Pointers are the machine's own; the inline texts keep the byte offsets the host has
 * always used and end at the next offset, so a text is read within its field even when the host
 * wrote no terminator. The host allocates the record (and the blocks it points to that the
 * update takes over) in the graphic's task memory. */
#ifndef KV_SSBG_H
#define KV_SSBG_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

enum SsbgUpdateKind {
    SSBG_TITLE = 0,
    SSBG_SUBTITLE = 1,
    SSBG_FOOTER = 2,
    SSBG_LEGEND_TITLE = 3,
    SSBG_LEGEND_LABELS = 4,
    SSBG_AXIS_TITLE = 5,
    SSBG_AXIS_LABELS = 6,
    SSBG_DATA_GROUP = 7
};

/* The presence bits of word 0, by kind (a data-group update has none). */
enum {
    SSBG_HAS_TITLE = 1u << 0,
    SSBG_HAS_SUBTITLE = 1u << 5,
    SSBG_HAS_FOOTER = 1u << 10,
    SSBG_HAS_LEGEND_TITLE = 1u << 6,
    SSBG_HAS_LEGEND_LABELS = 1u << 11,
    SSBG_HAS_AXIS_TITLE = 1u << 25,
    SSBG_HAS_AXIS_LABELS = 1u << 9
};

/* Kinds 0 to 2: the text in a block of its own, which the update frees when the bit is set. */
typedef struct SsbgTextUpdate {
    uint32_t present;
    char* text;
} SsbgTextUpdate;

/* Kind 3: the legend title inline at byte 24, up to byte 1212. */
typedef struct SsbgLegendTitleUpdate {
    uint32_t present;
    char unused[20];
    char text[1188];
} SsbgLegendTitleUpdate;

/* Kind 5: the axis title inline at byte 1212, up to byte 3160. */
typedef struct SsbgAxisTitleUpdate {
    uint32_t present;
    char unused[1208];
    char text[1948];
} SsbgAxisTitleUpdate;

/* Kind 4: the group's legend text inline at byte 3172 (lines separated by newlines), 1024 bytes. */
typedef struct SsbgLegendLabelsUpdate {
    uint32_t present;
    char unused[3168];
    char text[1024];
} SsbgLegendLabelsUpdate;

/* Kind 6: count label texts (a null entry is an empty label); the array and its texts stay the
 * host's. */
typedef struct SsbgAxisLabelsUpdate {
    uint32_t present;
    int32_t count;
    char** labels;
} SsbgAxisLabelsUpdate;

/* One data point of a data-group update (152 bytes). */
enum {
    SSBG_DATUM_KIND_SET = 1u << 3, /* the data-point kind and the y count are given */
    SSBG_DATUM_X_SET = 1u << 4,
    SSBG_DATUM_Y_SET = 1u << 5,
    SSBG_DATUM_Z_SET = 1u << 6
};
typedef struct SsbgDatumEntry {
    uint32_t flags;
    char unused[12];
    int32_t kind;       /* the low 3 bits */
    int32_t nX, nY, nZ; /* 0 to 5 */
    double X[5];
    double Y[5];
    double Z[5];
} SsbgDatumEntry;

/* Kind 7: count entries in a block the update frees. */
typedef struct SsbgDataGroupUpdate {
    uint32_t present;
    int32_t count;
    SsbgDatumEntry* entries;
} SsbgDataGroupUpdate;

#ifdef __cplusplus
static_assert(sizeof(SsbgDatumEntry) == 152, "a data point entry is 152 bytes");
static_assert(offsetof(SsbgDatumEntry, kind) == 16 && offsetof(SsbgDatumEntry, nX) == 20 &&
                  offsetof(SsbgDatumEntry, X) == 32 && offsetof(SsbgDatumEntry, Y) == 72 &&
                  offsetof(SsbgDatumEntry, Z) == 112,
              "the entry's fields keep their byte offsets");
static_assert(offsetof(SsbgLegendTitleUpdate, text) == 24 && offsetof(SsbgAxisTitleUpdate, text) == 1212 &&
                  offsetof(SsbgLegendLabelsUpdate, text) == 3172,
              "inline texts keep their byte offsets");
#endif

/* The uid of a spreadsheet task working on the file (the two integers say how the graphics
 * library wants it); negative when there is none. */
int KvReturnSSUidForGE(const char* file, int first, int second);

KV_EXTERN_C_END

#endif
