/* The host's print stream and job finisher. A job opens the stream on a file (SEinit), starts
 * each sheet (se_newpage), draws it with the ordinary toolkit and text engine calls while
 * TmAmSE is 1, closes the stream (SEterm) and hands the file on (KvPrintFinish2). Lengths are
 * thousandths of an inch. Results are 0 for success, else an error code with a text. */
#ifndef KV_PRINT_H
#define KV_PRINT_H

#include "kv/kvdefs.h"

/* The device's record comes from the toolkit's TmDchar (kv/toolkit.h). */

KV_EXTERN_C_BEGIN

/* The print device of a printer class and type text; -1 when there is none. */
int KvPrintSetupFromClassAndType(const char* classAndType, int flag);
/* The default print device; -1 when there is none. */
int kvPrintDevice(void);
/* Whether the device prints colour. */
void PFSetColordev(int color);
/* The host's temporary directory. */
extern const char* PellTempDir;
/* A new file of pattern, a path whose six trailing '%' become a unique suffix; made
 * exclusively with mode 0600. The name, kept by the host until the next call, or null with
 * errno set. */
const char* KvCreateTempfile(const char* pattern);
/* Opens the stream on the file name: PDF, or PostScript when the name ends in ".ps". */
int SEinit(const char* name);
/* Starts a sheet of paper width by height (landscape swaps them) with crop marks,
 * registration marks and a border around the printable rectangle {left, top, width, height}
 * as asked (0 or 1). clipLeft and the last four words are not used. */
int se_newpage(int landscape, int paperWidth, int paperHeight, int clipLeft, int cropMarks, int regMarks,
               int border, const int* printable, int, int, int, int);
/* Finishes the file. */
int SEterm(void);
/* Hands a finished print file to the spooler. */
int KvPrintFinish2(const char* target, int copies, const char* fileName, int option, const char* docPath,
                   const char* printerClass, int reserved, int landscape, DataPtr extra, char* error1,
                   char* error2);
/* 1 while the print stream is open (declared with the toolkit), the print device, and the
 * job's printer and file names. */
extern int TmDefDev;
extern const char* SEhackname;
extern const char* SEhackfilename;

KV_EXTERN_C_END

#endif
