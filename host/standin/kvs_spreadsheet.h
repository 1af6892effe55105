// The spreadsheet side of the stand-in host: it pushes changed cells into a chart of a graphic
// the way the suite's spreadsheet does, by filling an update record (kv/ssbg.h) in the
// graphic's task memory and calling the library's ssbgChartUpdateGroup, bound by name from the
// export table. A record the update does not take (no such chart or group, a refused record)
// is released here again.
#ifndef KVS_SPREADSHEET_H
#define KVS_SPREADSHEET_H

#include <string>
#include <vector>

#include "kv/kvdefs.h"
#include "kv/ssbg.h"

namespace kvs {

// The table the update is bound from; none: every push answers -1.
void setSpreadsheetExports(const KvExportEntry* table);

// A text update of kind 0 to 5 (item: the group for 4, the axis name for 5), its presence bit
// set; the text is cut to the record's field for the inline kinds. The update's result.
int pushChartText(PID task, int uid, const std::string& chart, const std::string& item, int kind,
                  const std::string& text);
// The labels of an axis (a null entry stands for an empty cell); the texts stay the pusher's.
int pushAxisLabels(PID task, int uid, const std::string& chart, const std::string& axis,
                   const std::vector<const char*>& labels);
// A data-group update with these entries.
int pushChartData(PID task, int uid, const std::string& chart, const std::string& group,
                  const std::vector<SsbgDatumEntry>& entries);

// What KvReturnSSUidForGE was asked, in order: the file (its contents as they were then, empty
// for a file that could not be read) and the two integers; every call answers the uid set here
// (-1, no spreadsheet, until one is set).
struct SpreadsheetRequest {
    std::string file;
    std::string contents;
    int first;
    int second;
};
void setSpreadsheetUid(int uid);
const std::vector<SpreadsheetRequest>& spreadsheetRequests();

}  // namespace kvs

#endif
