/* The host's number formatter: a value written as a text by a number format record, as value
 * tick labels and data labels show it. The record is shared with the graphics library, which
 * keeps it inline in its axes and data groups, so its fields keep their order and widths.
 *
 * The text is the prefix, the number and the suffix. Numbers by STYLE:
 *   0 Unstyled, 4 General, 9 Graph, 11 Custom and any unknown style: the shortest text that
 *     reads back as the same double, without an exponent where 17 digits allow it ("0.1",
 *     "1234.5", "100000", "1e+21", "1e-05"), with the decimal separator;
 *   3 Fixed: RADIX_PLACES digits after the decimal separator, no grouping ("1234.50");
 *   2 Comma: as Fixed with the thousands separator between digit groups ("1,234.50");
 *   1 Currency: as Comma with a "$" before the digits (AUX_STYLE_INFO 0) or after them (1),
 *     the sign first ("-$1,234.50", "-1,234.50$");
 *   5 Scientific: RADIX_PLACES digits in the mantissa ("1.23e+04");
 *   6 Percentage: the value times 100 as Fixed, then "%" ("25.00%");
 *   7 Date: the value as a day number, day 0 being 30 December 1899 (the fraction of the day
 *     is dropped), in the date format AUX_STYLE_INFO of kv/dates.h (1 to 13; any other as 1);
 *   8 Boolean: TRUE_STR for a nonzero value, FALSE_STR for 0 ("True" and "False" when absent);
 *   10 Time: the fraction of the day of the value, by AUX_STYLE_INFO: 0 "4:05 PM", 1 "16:05",
 *     2 "4:05:09 PM", 3 "16:05:09", 4 "16h05", 5 "16:05:09" (any other as 0), the markers
 *     being AM_STR and PM_STR ("AM" and "PM" when absent).
 * UNITS above 1 divides the value first (1000: thousands); 0 or less counts as 1. RADIX_PLACES
 * is held to 0..20. A zero separator counts as ',' or '.'. A value that is not finite gives
 * "#VALUE" when DISPLAY_FORMAT_ERRORS is set, else an empty number. A null record formats as
 * General with no prefix or suffix. */
#ifndef KV_NUMFORMAT_H
#define KV_NUMFORMAT_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

typedef struct BgNumberFormat {
    int32_t DISPLAY_FORMAT_ERRORS; /* default 1 */
    int32_t TRIM_STRING;           /* default 0 */
    int32_t STYLE;                 /* id of the number style table; 0 unstyled */
    int32_t AUX_STYLE_INFO;        /* currency, date (1..20) or time sub-style */
    int32_t UNITS;                 /* default 1 */
    int32_t RADIX_PLACES;          /* default 2 */
    char* PREFIX;                  /* owned, or null */
    char* SUFFIX;                  /* owned, or null */
    char* AM_STR;                  /* owned */
    char* PM_STR;                  /* owned */
    char* TRUE_STR;                /* owned */
    char* FALSE_STR;               /* owned */
    char THOUSANDS_SEPERATOR;      /* ',' */
    char DECIMAL_SEPERATOR;        /* '.' */
} BgNumberFormat;

/* Number styles (STYLE). */
enum {
    KV_NUM_UNSTYLED = 0,
    KV_NUM_CURRENCY = 1,
    KV_NUM_COMMA = 2,
    KV_NUM_FIXED = 3,
    KV_NUM_GENERAL = 4,
    KV_NUM_SCIENTIFIC = 5,
    KV_NUM_PERCENTAGE = 6,
    KV_NUM_DATE = 7,
    KV_NUM_BOOLEAN = 8,
    KV_NUM_GRAPH = 9,
    KV_NUM_TIME = 10,
    KV_NUM_CUSTOM = 11
};

/* Writes value into buffer by format: at most size - 1 bytes and a terminator (nothing when
 * the buffer is null or size is 0 or less). Returns the length of the text written. */
int FormatNumber(double value, const BgNumberFormat* format, char* buffer, int size);

KV_EXTERN_C_END

#endif
