// The spreadsheet side of the stand-in host (kvs_spreadsheet.h).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "kv/tasks.h"
#include "kvs_spreadsheet.h"
#include "kvstandin.h"

namespace {

// Plays the host's part towards a chart extension: it finds one update function by name in an
// export table and hands it records allocated from a task. The push functions share one path: look
// the function up, build a record for the kind of update, call, and free the record again if the
// call returns nonzero. The table must be set before a push, or the push returns -1 without
// calling anything. The other direction logs each uid request and answers with a preset uid; a
// reset clears all of this.
const KvExportEntry* g_table = nullptr;
int g_uid = -1;
std::vector<kvs::SpreadsheetRequest> g_requests;
kvs::OnReset g_reset([] {
    g_table = nullptr;
    g_uid = -1;
    g_requests.clear();
});

typedef int (*UpdateFn)(int, const char*, const char*, int, void*);

// Searched anew on each push, so a table set later or dropped by a reset takes effect at once. The
// table ends at the entry with a null name; with no table the loop does not run and the result is
// null.
UpdateFn bound() {
    for (const KvExportEntry* e = g_table; e && e->name; ++e)
        if (std::strcmp(e->name, "ssbgChartUpdateGroup") == 0) return reinterpret_cast<UpdateFn>(e->func);
    return nullptr;
}

// Fields the caller does not set read as 0, so T must be a type for which all-zero bytes are
// valid. Null when TaskAlloc gives null.
template <class T>
T* record(PID task) {
    auto* r = static_cast<T*>(TaskAlloc(task, sizeof(T)));
    if (r) std::memset(static_cast<void*>(r), 0, sizeof(T));
    return r;
}

// Cuts text to fit and always terminates it: with size 4, "abcdef" becomes "abc" and a 0 in
// field[3]. size must be at least 1, as size - 1 would wrap at 0.
void copyInto(char* field, size_t size, const std::string& text) {
    const size_t n = std::min(size - 1, text.size());
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

}  // namespace

namespace kvs {

void setSpreadsheetExports(const KvExportEntry* table) {
    g_table = table;
}

int pushChartText(PID task, int uid, const std::string& chart, const std::string& item, int kind,
                  const std::string& text) {
    UpdateFn update = bound();
    if (!update) return -1;
    void* r = nullptr;
    char* block = nullptr;
    switch (kind) {
        case SSBG_TITLE:
        case SSBG_SUBTITLE:
        case SSBG_FOOTER: {
            auto* u = record<SsbgTextUpdate>(task);
            block = static_cast<char*>(TaskAlloc(task, text.size() + 1));
            if (!u || !block) break;
            // The one extra byte copies the terminator that c_str() guarantees.
            std::memcpy(block, text.c_str(), text.size() + 1);
            u->text = block;
            u->present = kind == SSBG_TITLE      ? SSBG_HAS_TITLE
                         : kind == SSBG_SUBTITLE ? SSBG_HAS_SUBTITLE
                                                 : SSBG_HAS_FOOTER;
            r = u;
            break;
        }
        case SSBG_LEGEND_TITLE: {
            auto* u = record<SsbgLegendTitleUpdate>(task);
            if (!u) break;
            u->present = SSBG_HAS_LEGEND_TITLE;
            copyInto(u->text, sizeof u->text, text);
            r = u;
            break;
        }
        case SSBG_LEGEND_LABELS: {
            auto* u = record<SsbgLegendLabelsUpdate>(task);
            if (!u) break;
            u->present = SSBG_HAS_LEGEND_LABELS;
            copyInto(u->text, sizeof u->text, text);
            r = u;
            break;
        }
        case SSBG_AXIS_TITLE: {
            auto* u = record<SsbgAxisTitleUpdate>(task);
            if (!u) break;
            u->present = SSBG_HAS_AXIS_TITLE;
            copyInto(u->text, sizeof u->text, text);
            r = u;
            break;
        }
        default:
            break;
    }
    // r is set only once a record is complete, so an unknown kind or a failed allocation ends here
    // and update is not called.
    if (!r) {
        TaskFree(task, block);
        return -1;
    }
    const int rc = update(uid, chart.c_str(), item.c_str(), kind, r);
    // On 0 the record and its text stay allocated for the receiver; on any other result they are
    // taken back here.
    if (rc != 0) {
        TaskFree(task, block);
        TaskFree(task, r);
    }
    return rc;
}

int pushAxisLabels(PID task, int uid, const std::string& chart, const std::string& axis,
                   const std::vector<const char*>& labels) {
    UpdateFn update = bound();
    auto* u = update ? record<SsbgAxisLabelsUpdate>(task) : nullptr;
    if (!u) return -1;
    std::vector<char*> texts(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) texts[i] = const_cast<char*>(labels[i]);
    u->present = SSBG_HAS_AXIS_LABELS;
    u->count = static_cast<int32_t>(labels.size());
    // The pointer array is a local vector's, and the strings are the caller's: u->labels is valid
    // only during the call, even when the record itself outlives it.
    u->labels = texts.empty() ? nullptr : texts.data();
    const int rc = update(uid, chart.c_str(), axis.c_str(), SSBG_AXIS_LABELS, u);
    if (rc != 0) TaskFree(task, u);
    return rc;
}

int pushChartData(PID task, int uid, const std::string& chart, const std::string& group,
                  const std::vector<SsbgDatumEntry>& entries) {
    UpdateFn update = bound();
    auto* u = update ? record<SsbgDataGroupUpdate>(task) : nullptr;
    if (!u) return -1;
    // Room for one entry more than needed, so an empty list still asks for a nonzero size; 3
    // entries get room for 4, while count stays 3.
    auto* block =
        static_cast<SsbgDatumEntry*>(TaskAlloc(task, sizeof(SsbgDatumEntry) * (entries.size() + 1)));
    if (!block) {
        TaskFree(task, u);
        return -1;
    }
    if (!entries.empty()) std::memcpy(block, entries.data(), sizeof(SsbgDatumEntry) * entries.size());
    u->count = static_cast<int32_t>(entries.size());
    u->entries = block;
    const int rc = update(uid, chart.c_str(), group.c_str(), SSBG_DATA_GROUP, u);
    if (rc != 0) {
        TaskFree(task, block);
        TaskFree(task, u);
    }
    return rc;
}

void setSpreadsheetUid(int uid) {
    g_uid = uid;
}

// Refers to the live list: a later request may move its elements, and a reset empties it.
const std::vector<SpreadsheetRequest>& spreadsheetRequests() {
    return g_requests;
}

}  // namespace kvs

int KvReturnSSUidForGE(const char* file, int first, int second) {
    kvs::SpreadsheetRequest r{file ? file : "", "", first, second};
    // The contents are read now, so later changes to the file do not show in the log. A file that
    // cannot be opened is logged with empty contents.
    if (file) {
        std::ifstream in(file, std::ios::binary);
        r.contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    g_requests.push_back(std::move(r));
    return g_uid;
}
