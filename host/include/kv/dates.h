/* The host's date services for header and footer codes: the code letter after a '#', a date
 * value from a file time or the clock, and a date or time written in one of the formats below.
 *
 * Code letters (id_dt_code_char): 'n' the document name (0), 'p' the path (1), 'g' the page
 * number (2), 'c' the page count (4), 'f' the file's date (7), 'd' today's date (8), 't' the
 * time (9), '#' a '#' (35); upper case is the same. Any other character gives -1. Decimal
 * style digits may follow the letter.
 *
 * Formats (Formatdt), for 21 December 2026, 16:05:09 (UTC):
 *   1 "12/21/26"  2 "21/12/26"  3 "26-12-21"  4 "December 21, 2026"  5 "21 December 2026"
 *   6 "Dec 21, 2026"  7 "21 Dec 2026"  8 "Monday, December 21, 2026"
 *   9 "Monday, 21 December 2026"  10 "12/21/2026"  11 "21.12.2026"  12 "2026-12-21"
 *   13 "December 2026"
 *   100 "4:05 PM"  200 "16:05"  300 "4:05:09 PM"  400 "16:05:09"  500 "16h05" */
#ifndef KV_DATES_H
#define KV_DATES_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* A date value: seconds since the epoch, UTC. */
typedef long KvDate;

/* Room a formatted date or time needs, with its terminator. */
#define KV_DATE_TEXT_SIZE 64

/* text points at a '#'. Returns the code of the letter after it (-1 for none); *style gets the
 * number of the decimal digits after the letter (0 when there are none) and *ndigits their
 * count. Digits past the ninth are counted but not added, so the number cannot overflow. */
int id_dt_code_char(const char* text, int* style, int* ndigits);
/* Mode 8: buffer holds a file time as decimal seconds; mode 7: the clock's date and time
 * (buffer not read). 0 on success, -1 for another mode or an unreadable buffer. */
int ParseDate(int mode, const char* buffer, KvDate* out);
/* Writes the date or time in format fmt into buf (size bytes, at most KV_DATE_TEXT_SIZE used);
 * 0 on success; an unknown format or a buffer too small gives -1 and an empty text. */
int Formatdt(KvDate date, int fmt, char* buf, int size);

KV_EXTERN_C_END

#endif
