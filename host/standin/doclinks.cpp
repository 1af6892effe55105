// Stand-in links calls on real files: a file's links are its lines "LINK <path>"; the links
// record is the list of those paths. Also the file-to-hexadecimal reader and task uids.
#include "kv/doclinks.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kv/files.h"
#include "kv/tasks.h"
#include "kvs_doclinks.h"
#include "kvstandin.h"

// The paths stand in the order of the file's link lines; KvChangeDocLinksInfo matches them by
// position.
struct KvDocLinks {
    std::vector<std::string> paths;
};

namespace {

struct State {
    std::vector<kvs::DocLinkCall> calls;
    // Records handed out by KvGetDocLinksInfo and not yet freed.
    int live = 0;
    int changeError = 0;
    bool templateFails = false;
    bool hexFails = false;
};

// Built on first use, so it is ready whatever the order in which static objects are initialised.
State& st() {
    static State s;
    return s;
}

// The live count survives a reset because callers may still hold records: with two held, a count
// set to 0 would fall to -2 when they are freed.
void resetLinks() {
    int live = st().live;
    st() = State{};
    st().live = live;
}
kvs::OnReset g_reset(resetLinks);

const char kLink[] = "LINK ";

bool readFile(const char* path, std::string* out) {
    if (!path) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file sets a failure state on s, not on in, so it reads as an empty text with
    // success.
    s << in.rdbuf();
    *out = s.str();
    return !in.bad();
}

bool writeFile(const char* path, const std::string& text) {
    FILE* f = path ? std::fopen(path, "wb") : nullptr;
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first so the file is closed even after a short write; it also reports errors in
    // flushing buffered bytes.
    return std::fclose(f) == 0 && ok;
}

// Splits at newlines and drops them. A final newline adds no empty line, so "a\nb" and "a\nb\n"
// both give two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

bool isLink(const std::string& l) {
    // sizeof counts the terminator, hence the minus one. A line shorter than the prefix simply
    // compares unequal.
    return l.compare(0, sizeof kLink - 1, kLink) == 0;
}

// Takes a relative path from the folder of base: "x.txt" with base "/d/a.doc" gives "/d/x.txt". An
// absolute path, or a base without a slash, leaves p unchanged.
std::string resolve(const std::string& p, const char* base) {
    if (p.empty() || p[0] == '/' || !base || !std::strchr(base, '/')) return p;
    std::string b = base;
    return b.substr(0, b.find_last_of('/') + 1) + p;
}

}  // namespace

namespace kvs {

std::vector<std::string>& docLinkPaths(KvDocLinks* links) {
    return links->paths;
}
int liveDocLinks() {
    return st().live;
}
const std::vector<DocLinkCall>& docLinkCalls() {
    return st().calls;
}
void setChangeLinksError(int code) {
    st().changeError = code;
}
void setTemplateStrFails(bool on) {
    st().templateFails = on;
}
void setHexReadFails(bool on) {
    st().hexFails = on;
}

}  // namespace kvs

extern "C" {

KvDocLinks* KvGetDocLinksInfo(const char* path) {
    // Calls are recorded before anything can fail, so failed ones appear in the list too.
    st().calls.push_back({"KvGetDocLinksInfo", path ? path : "", ""});
    std::string text;
    // Null means the file could not be read; a file without links gives an empty record. The
    // caller frees the record with KvFreeDocLinksInfo.
    if (!readFile(path, &text)) return nullptr;
    auto* r = new KvDocLinks;
    for (const std::string& l : lines(text))
        if (isLink(l)) r->paths.push_back(l.substr(sizeof kLink - 1));
    ++st().live;
    return r;
}

int KvChangeDocLinksInfo(const char* path, KvDocLinks* links) {
    st().calls.push_back({"KvChangeDocLinksInfo", path ? path : "", ""});
    if (st().changeError) return st().changeError;
    std::string text;
    if (!links || !readFile(path, &text)) return 1;
    std::string out;
    size_t k = 0;
    for (std::string& l : lines(text)) {
        // The k-th link line takes the k-th path. Link lines beyond the list keep their text, and
        // surplus paths are ignored.
        if (isLink(l) && k < links->paths.size()) l = kLink + links->paths[k++];
        out += l + "\n";
    }
    return writeFile(path, out) ? 0 : 1;
}

void KvFreeDocLinksInfo(KvDocLinks* links) {
    if (!links) return;
    --st().live;
    delete links;
}

// Replaces each link line with the contents of the file it names, one level deep: links inside
// inserted text stay as they are. A link that cannot be read keeps its line. The result is
// complete before writing starts, so out may name the same file as path.
int KvLocalizeDocLinks(const char* path, int, const char* out, const char* base) {
    st().calls.push_back({"KvLocalizeDocLinks", path ? path : "", out ? out : ""});
    std::string text;
    if (!out || !readFile(path, &text)) return 1;
    std::string result;
    for (const std::string& l : lines(text)) {
        std::string linked;
        if (isLink(l) && readFile(resolve(l.substr(sizeof kLink - 1), base).c_str(), &linked))
            result += linked;
        else
            result += l + "\n";
    }
    return writeFile(out, result) ? 0 : 1;
}

int GetAppidFromDocType(int docType) {
    return docType > 0 ? 1000 + docType : 0;
}

int KvAppendTemplateStr(char* buffer, int size, int docType) {
    if (!buffer || size <= 0 || docType < 0 || st().templateFails) return 0;
    char pattern[32];
    // Each doubled percent sign prints as one, leaving the run of signs that KvTempFile replaces
    // with digits.
    std::snprintf(pattern, sizeof pattern, "lnk%%%%%%%%%%%%.t%d", docType);
    // strnlen stops at size when the buffer has no terminator, and the next test then refuses it.
    size_t have = strnlen(buffer, static_cast<size_t>(size));
    if (have + std::strlen(pattern) + 1 > static_cast<size_t>(size)) return 0;
    std::strcpy(buffer + have, pattern);
    return 1;
}

int HEXFileToBuffer(PID task, const char* path, char** hex, int* length) {
    std::string bytes;
    // At the largest size accepted, two digits a byte and the terminator make 0x7fffffff, the top
    // of a 32-bit int.
    if (!hex || !length || st().hexFails || !readFile(path, &bytes) || bytes.size() > 0x3fffffff) return 1;
    auto* out = static_cast<char*>(TaskAlloc(task, 2 * bytes.size() + 1));
    if (!out) return 1;
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that a byte such as 0xFF does not give a negative index into digits.
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = digits[b >> 4];
        out[2 * i + 1] = digits[b & 15];
    }
    // *length counts bytes, not digits, as HEXBufferToFile expects: the byte 0x4B gives "4B" and
    // length 1.
    out[2 * bytes.size()] = 0;
    *hex = out;
    *length = static_cast<int>(bytes.size());
    return 0;
}

int PellUIDPid(PID task) {
    return task ? 7000 + task : 0;
}

// Reverses PellUIDPid, so 7005 gives task 5, but only while that task is alive; otherwise the
// result is 0.
PID PellPidFromUID(int uid) {
    if (uid <= 7000) return 0;
    const PID task = static_cast<PID>(uid - 7000);
    return kvs::taskAlive(task) ? task : 0;
}

}  // extern "C"
