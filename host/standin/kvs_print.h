// Test controls of the stand-in print stream: the sheets a job started, the job finisher's
// calls, failures to inject, and the device the printer setup answers.
#ifndef KVS_PRINT_H
#define KVS_PRINT_H

#include <string>
#include <vector>

namespace kvs {

struct PrintSheet {
    int landscape, paperWidth, paperHeight, clipLeft, cropMarks, regMarks, border;
    int printable[4];
};
struct PrintFinish {
    std::string target, fileName, docPath, printerClass;
    int copies, option, reserved, landscape;
    bool extra;
};

// Sheets started by se_newpage since the last SEinit.
const std::vector<PrintSheet>& printSheets();
// Calls of KvPrintFinish2, oldest first.
const std::vector<PrintFinish>& printFinishes();
// The file the last SEinit opened ("" before any).
const std::string& lastPrintFile();
// Makes the next SEinit or SEterm fail with code (0: succeed again), and KvCreateTempfile fail.
void setPrintInitFailure(int code);
void setPrintTermFailure(int code);
void setTempfileFailure(bool on);
// What KvPrintSetupFromClassAndType and kvPrintDevice answer (default 2).
void setPrintDevice(int device);
// The stream's resolution: sheet pixels per inch (the toolkit's dot size, 75).
double printPixelsPerInch();

}  // namespace kvs

#endif
