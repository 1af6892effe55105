// Fuzz target: mail folder files. Counting new mail, the unread test, deleting and colouring
// messages and appending a data file, each on a scratch copy of the folder the input gives.
//
// Input: an operation octet, a padding octet (that many times 257 spaces go after the "@" of
// the first line, so that lines cross the reader's 64 KiB blocks), the operation's arguments
// (message ids and a colour, or the data file's text), then the folder's text. Every result
// is checked against a model of the folder format written here: the count, and the exact
// bytes of a rewritten folder; a refused folder is left as it was and no temporary file stays.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_mailhost.h"
#include "kvstandin.h"
#include "mail.h"

namespace {

std::string g_dir;

// ---- the model ----

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        size_t end = nl == std::string::npos ? text.size() : nl + 1;
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// "@ count": spaces, a sign, digits; a negative count is 0, a huge one saturates.
long countAfterAt(const std::string& line) {
    size_t i = 1;
    while (i < line.size() && line[i] == ' ') ++i;
    bool neg = i < line.size() && line[i] == '-';
    if (neg || (i < line.size() && line[i] == '+')) ++i;
    long n = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        n = n > (LONG_MAX - 9) / 10 ? LONG_MAX : n * 10 + (line[i] - '0');
    return neg ? 0 : n;
}

std::string textOf(const std::string& line) {
    std::string t = line;
    if (!t.empty() && t.back() == '\n') t.pop_back();
    return t.empty() ? t : t.substr(1);
}

bool folderHead(const std::string& line) {
    if (line.empty()) return false;
    if (line[0] == '@') return true;
    return line[0] == '-' && line.find_first_not_of(" \n", 1) == std::string::npos;
}

// A message: its "@m" line and the element lines after it.
struct Msg {
    std::string at;
    std::vector<std::string> lines;
};

// Walks the lines after the head: each "@" line opens a message of that many lines; other lines
// between messages are passed to junk.
template <class OnMsg, class OnJunk>
void walkMessages(const std::vector<std::string>& lines, OnMsg onMsg, OnJunk onJunk) {
    for (size_t i = 1; i < lines.size();) {
        if (lines[i][0] != '@') {
            onJunk(i);
            ++i;
            continue;
        }
        Msg m{lines[i], {}};
        long count = countAfterAt(lines[i]);
        size_t k = i + 1;
        for (long j = 0; j < count && k < lines.size(); ++j) m.lines.push_back(lines[k++]);
        onMsg(i, m, k);
        i = k;
    }
}

int modelNewCount(const std::string& text) {
    auto lines = linesOf(text);
    if (lines.empty() || lines[0][0] != '@') return 0;
    int hits = 0;
    walkMessages(
        lines,
        [&](size_t, const Msg& m, size_t) {
            if (m.lines.size() > 4 && textOf(m.lines[4]).find('N') != std::string::npos) ++hits;
        },
        [](size_t) {});
    return hits;
}

// The folder after deleting (colour null) or colouring the messages of the ids; false when the
// folder is refused. Each id is used once; once every id is used the rest is copied as it is.
bool modelRewrite(const std::string& text, std::vector<std::string> ids, const char* colour,
                  std::string& out) {
    auto lines = linesOf(text);
    if (lines.empty() || !folderHead(lines[0])) return false;
    long count = countAfterAt(lines[0]);
    size_t done = 0;
    std::string body;
    auto take = [&](const std::string& mid) {
        for (auto& id : ids)
            if (id == mid) {
                id = "\n";
                return true;
            }
        return false;
    };
    size_t i = 1;
    while (i < lines.size()) {
        if (done >= ids.size()) {
            body += lines[i++];
            continue;
        }
        if (lines[i][0] != '@') {
            ++i;
            continue;
        }
        Msg m{lines[i], {}};
        long n = countAfterAt(lines[i]);
        size_t k = i + 1;
        for (long j = 0; j < n && k < lines.size(); ++j) m.lines.push_back(lines[k++]);
        i = k;
        bool hit = m.lines.size() > 11 && take(textOf(m.lines[11]));
        if (hit) {
            ++done;
            if (!colour) continue;
            if (m.lines.size() < 14) {
                m.at = "@14\n";
                m.lines.resize(14, "-\n");
            }
            std::string t = m.lines[13];
            if (t.back() == '\n') t.pop_back();
            if (t.empty() || t.substr(1) != colour) m.lines[13] = std::string("\"") + colour + "\n";
        }
        body += m.at;
        for (auto& l : m.lines) body += l;
    }
    if (colour) {
        out = lines[0] + body;
    } else {
        std::string digits = std::to_string(count);
        size_t width = digits.size() > 5 ? digits.size() : 5;
        long left = count - static_cast<long>(done);
        std::string head = "@" + std::to_string(left > 0 ? left : 0);
        head.resize(width + 1, ' ');
        out = head + "\n" + body;
    }
    return true;
}

// ---- files ----

std::string path(const std::string& name) {
    return g_dir + "/" + name;
}
void put(const std::string& name, const std::string& text) {
    std::ofstream(path(name), std::ios::binary) << text;
}
std::string get(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::vector<std::string> entries() {
    std::vector<std::string> out;
    DIR* d = opendir(g_dir.c_str());
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') out.push_back(e->d_name);
    closedir(d);
    return out;
}
void clearDir() {
    for (auto& e : entries()) ::unlink(path(e).c_str());
}

template <class F>
bool aborts(F f) {
    try {
        f();
    } catch (const kvs::OrnAbort&) {
        return true;
    }
    return false;
}

DataPtr idArray(const std::vector<std::string>& ids) {
    DataPtr arr = KvMakeArray(0);
    for (size_t i = 0; i < ids.size(); ++i) arr = KvAddStrToArray(arr, static_cast<long>(i), ids[i].c_str());
    return arr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A memory file system where there is one: every rewrite is synchronised.
    char shm[] = "/dev/shm/kvfuzzmailXXXXXX";
    char tmp[] = "/tmp/kvfuzzmailXXXXXX";
    const char* d = mkdtemp(shm);
    if (!d) d = mkdtemp(tmp);
    if (!d) std::abort();
    g_dir = d;
    std::atexit([] {
        clearDir();
        ::rmdir(g_dir.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    kvs::reset();
    kvs::setUserPref("kvMailPath", g_dir);
    clearDir();
    FuzzInput in(data, size);
    int op = in.byte() % 4;
    size_t pad = static_cast<size_t>(in.byte()) * 257;
    std::vector<std::string> ids;
    std::string colour, dataText;
    if (op == 1 || op == 2) {
        int n = in.byte() % 8;
        for (int i = 0; i < n; ++i) {
            std::string id = in.text(40);
            ids.push_back(id.substr(0, id.find('\0')));
        }
        colour = in.text(20);
        colour = colour.substr(0, colour.find('\0'));
    } else if (op == 3) {
        dataText = in.text16();
    }
    std::string folder = in.rest();
    if (!folder.empty() && folder[0] == '@') folder.insert(1, pad, ' ');
    put("box.sp", folder);

    switch (op) {
        case 0: {
            int want = modelNewCount(folder);
            FUZZ_ASSERT(OrnbNewMailCount("box") == want);
            FUZZ_ASSERT(OrnbHasUnreadMail("box") == (want ? -1 : 0));
            break;
        }
        case 1:
        case 2: {
            std::string want;
            bool ok = modelRewrite(folder, ids, op == 2 ? colour.c_str() : nullptr, want);
            DataPtr arr = idArray(ids);
            bool aborted;
            if (op == 1) {
                DataPtr f = KvMakeStrData(-1, "box");
                aborted = aborts([&] { OrnbDeleteMessages(f, arr); });
                KvFreeData(f);
            } else {
                DataPtr o = KvMakeIntData(2), a = KvMakeStrData(-1, "tmpcolor"), b = KvMakeStrData(-1, "box"),
                        c = KvMakeStrData(-1, colour.c_str());
                aborted = aborts([&] { OrnbMailBltins(o, a, b, arr, c); });
                for (DataPtr v : {o, a, b, c}) KvFreeData(v);
            }
            KvFreeData(arr);
            FUZZ_ASSERT(aborted == !ok);
            FUZZ_ASSERT(get("box.sp") == (ok ? want : folder));
            break;
        }
        case 3: {
            put("in.dat", dataText);
            auto dl = linesOf(dataText);
            bool ok = !dl.empty() && dl[0][0] == '@';
            std::string want = folder;
            if (ok) {
                auto fl = linesOf(folder);
                long nb = fl.empty() ? 0 : countAfterAt(fl[0]);
                long nd = countAfterAt(dl[0]);
                // The count saturates rather than wraps.
                long total = nd > LONG_MAX - nb ? LONG_MAX : nd + nb;
                std::string rest = dataText.substr(dl[0].size());
                // The appended messages end with a newline, so the folder's own first message
                // still starts a line.
                if (!rest.empty() && rest.back() != '\n') rest += '\n';
                want =
                    "@" + std::to_string(total) + "\n" + rest + folder.substr(fl.empty() ? 0 : fl[0].size());
            }
            bool aborted =
                aborts([&] { append_orn_datafiles(path("in.dat").c_str(), path("box.sp").c_str()); });
            FUZZ_ASSERT(aborted == !ok);
            FUZZ_ASSERT(get("box.sp") == want);
            break;
        }
    }
    // Nothing but the folder (and an unread data file) is left behind.
    for (auto& e : entries()) FUZZ_ASSERT(e == "box.sp" || (e == "in.dat" && op == 3));
    return 0;
}
