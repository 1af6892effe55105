// Mail folder files: counting new mail, deleting, appending and colouring messages.
//
// A folder file is "@count", then per message "@m" and m element lines. Rewrites go to a
// temporary file made with mkstemp beside the folder, which is synchronised and then renamed
// onto the folder, so a rewrite that cannot finish leaves the folder as it was. Lines are
// read whole, whatever their length.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/mailhost.h"
#include "kv/texts.h"
#include "mail.h"
#include "msgids.h"

namespace {

constexpr size_t kMidField = 11, kColorField = 13, kColoredLines = 14;

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Reads one line with its newline; false at the end of the file.
bool readLine(FILE* f, std::string& line) {
    line.clear();
    int c;
    while ((c = std::getc(f)) != EOF) {
        line += (char)c;
        if (c == '\n') break;
    }
    return !line.empty();
}

// Reads a file line by line in large blocks; a line is seen whole (with its newline)
// whatever its length.
class LineReader {
public:
    explicit LineReader(FILE* f) : f_(f), buf_(1 << 16) {}
    // The next line, valid until the next call; false at the end of the file.
    bool next(std::string_view& line) {
        carry_.clear();
        for (;;) {
            if (pos_ == end_ && !fill()) {
                line = carry_;
                return !carry_.empty();
            }
            const char* start = buf_.data() + pos_;
            const void* nl = std::memchr(start, '\n', end_ - pos_);
            if (nl) {
                size_t n = (size_t)((const char*)nl - start) + 1;
                pos_ += n;
                if (carry_.empty()) {
                    line = std::string_view(start, n);
                } else {
                    carry_.append(start, n);
                    line = carry_;
                }
                return true;
            }
            carry_.append(start, end_ - pos_);
            pos_ = end_;
        }
    }
    bool next(std::string& line) {
        std::string_view v;
        if (!next(v)) return false;
        line.assign(v.data(), v.size());
        return true;
    }

private:
    bool fill() {
        pos_ = 0;
        end_ = std::fread(buf_.data(), 1, buf_.size(), f_);
        return end_ > 0;
    }
    FILE* f_;
    std::vector<char> buf_;
    size_t pos_ = 0, end_ = 0;
    std::string carry_;
};

// The first line of a folder: "@count", or the bare "-" that deleting every message used to
// write, which is an empty folder.
bool isFolderHead(std::string_view line) {
    if (line.empty()) return false;
    if (line[0] == '@') return true;
    return line[0] == '-' && line.find_first_not_of(" \n", 1) == std::string_view::npos;
}

// "@", the text and a line end. (Built by appending: g++ 12 warns falsely about "@" + string.)
std::string atLine(const std::string& text) {
    std::string line(1, '@');
    line.append(text).push_back('\n');
    return line;
}

[[noreturn]] void abortErrno(const std::string& path) {
    OrnStrAbort(ErrnoErr(), nullptr, path.c_str());
}

std::string mailDir() {
    const char* d = UPbyName("kvMailPath");
    return d ? d : "";
}

// The temporary file of a rewrite: made beside the folder, removed unless it was renamed
// onto the folder.
struct TempFile {
    std::string path;
    File f;
    bool keep = false;

    // Opens "<dir>/<prefix>XXXXXX" for writing with the folder's permissions (or those a new
    // file would get).
    void open(const std::string& dir, const std::string& prefix, const std::string& folder) {
        std::vector<char> name(dir.begin(), dir.end());
        std::string tail = "/" + prefix + "XXXXXX";
        name.insert(name.end(), tail.begin(), tail.end());
        name.push_back(0);
        int fd = mkstemp(name.data());
        if (fd < 0) abortErrno(std::string(name.data()));
        path = name.data();
        struct stat st;
        mode_t mode;
        if (stat(folder.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(fd, mode);
        f.reset(fdopen(fd, "w"));
        if (!f) {
            int e = errno;
            ::close(fd);
            errno = e;
            abortErrno(path);
        }
    }
    void write(const std::string& s) { std::fwrite(s.data(), 1, s.size(), f.get()); }
    // Flushes, synchronises and closes; on failure the temporary file goes and the macro
    // ends with the error.
    void finish() {
        bool bad = std::fflush(f.get()) != 0 || fsync(fileno(f.get())) != 0 || std::ferror(f.get());
        int e = errno;
        FILE* raw = f.release();
        if (std::fclose(raw) != 0 && !bad) {
            bad = true;
            e = errno;
        }
        if (bad) {
            errno = e;
            abortErrno(path);
        }
    }
    void renameOnto(const std::string& folder) {
        if (std::rename(path.c_str(), folder.c_str()) != 0) abortErrno(folder);
        keep = true;
    }
    ~TempFile() {
        if (!path.empty() && !keep) ::unlink(path.c_str());
    }
};

const char* dirOf(const std::string& path, std::string& dir) {
    size_t s = path.find_last_of('/');
    dir = s == std::string::npos ? "." : path.substr(0, s);
    return dir.c_str();
}

struct Reserved {
    const char* canonical;
    const char* file;
    const char* english;
};
const Reserved kReserved[] = {
    {"Inbox", "Inbox", "Mail"},
    {"Mail", "Inbox", "Mail"},
    {"Outbox", "Outbox", "Outbox"},
    {"Wastebasket", "Wastebasket", "Wastebasket"},
};

const char* translated(const Reserved& r) {
    return std::strcmp(r.canonical, "Mail") == 0 ? XLT2("Mail folder", "Mail") : XLT(r.canonical);
}
const char* displayName(const Reserved& r) {
    return std::strcmp(r.english, "Mail") == 0 ? XLT2("Mail folder", "Mail") : XLT(r.english);
}

const Reserved* reservedOf(const char* name) {
    if (!name) return nullptr;
    for (auto& r : kReserved)
        if (std::strcmp(name, r.canonical) == 0 || std::strcmp(name, translated(r)) == 0) return &r;
    return nullptr;
}

// Reads a message's m element lines after its "@" line, reusing the strings' room.
void readMessage(LineReader& in, long m, std::vector<std::string>& lines) {
    size_t k = 0;
    std::string_view l;
    for (long i = 0; i < m && in.next(l); ++i, ++k) {
        if (k == lines.size()) lines.emplace_back();
        lines[k].assign(l.data(), l.size());
    }
    lines.resize(k);
}

// Counts new messages; stops at the first when firstOnly.
int countNew(const char* folder, bool firstOnly, bool checkAccess) {
    std::string path;
    if (!mail::folderFilePath(folder, path)) return 0;
    if (checkAccess && access(path.c_str(), F_OK) == 0 && access(path.c_str(), R_OK) != 0) return -1;
    File f(std::fopen(path.c_str(), "r"));
    if (!f) return 0;
    return (int)mail::countNewMessages(f.get(), firstOnly);
}

// Copies the rest of a folder to tmp a message at a time. A message whose MID is one of ids
// (each id matches once) goes through onMatch, which may change its head line and lines and
// says whether it is kept; once every id has matched, the lines are copied as they stand.
// Gives how many matched.
template <class OnMatch>
size_t copyMessages(LineReader& in, TempFile& tmp, std::vector<std::string>& ids, OnMatch onMatch) {
    std::string line;
    size_t matched = 0;
    std::vector<std::string> msg;
    while (in.next(line)) {
        if (matched >= ids.size()) {
            tmp.write(line);
            continue;
        }
        if (line[0] != '@') continue;
        readMessage(in, mail::countOf(line), msg);
        if (msg.size() > kMidField && mail::compMids(msg[kMidField], ids)) {
            ++matched;
            if (!onMatch(line, msg)) continue;
        }
        tmp.write(line);
        for (auto& l : msg) tmp.write(l);
    }
    return matched;
}

}  // namespace

namespace mail {

// The count after the "@" of a line.
long countOf(std::string_view atLine) {
    long n = 0;
    size_t i = 1;
    while (i < atLine.size() && atLine[i] == ' ') ++i;
    bool neg = i < atLine.size() && atLine[i] == '-';
    if (neg || (i < atLine.size() && atLine[i] == '+')) ++i;
    for (; i < atLine.size() && atLine[i] >= '0' && atLine[i] <= '9'; ++i)
        n = n > (LONG_MAX - 9) / 10 ? LONG_MAX : n * 10 + (atLine[i] - '0');
    return neg ? 0 : n;
}

bool isPlainName(const char* name) {
    return name && *name && !std::strchr(name, '/') && !std::strstr(name, "..");
}

bool folderFilePath(const char* folder, std::string& path) {
    const char* dir = UPbyName("kvMailPath");
    if (!dir || !isPlainName(folder)) return false;
    const char* file = is_reserved_folder_name(folder, "") ? get_eng_reserved_file_name(folder) : folder;
    path = std::string(dir) + "/" + file + ".sp";
    return true;
}

int compMids(const std::string& line, std::vector<std::string>& ids) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty()) text.erase(0, 1);  // the type character
    for (auto& id : ids) {
        if (id == text) {
            id.assign(1, '\n');  // used: no MID text holds a newline
            return 1;
        }
    }
    return 0;
}

void setMsgColor(std::string& line, const char* colour) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.substr(1) == colour) return;
    line = std::string("\"") + colour + "\n";
}

void color_messages(const std::string& folderPath, const std::string& tempPrefix,
                    std::vector<std::string> ids, const char* colour) {
    File inFile(std::fopen(folderPath.c_str(), "r"));
    if (!inFile) abortErrno(folderPath);
    LineReader in(inFile.get());
    std::string line;
    if (!in.next(line) || !isFolderHead(line)) OrnStrAbort(MAIL_ERR_TEXT, "Not Orn data", folderPath.c_str());
    std::string dir;
    dirOf(folderPath, dir);
    TempFile tmp;
    tmp.open(dir, tempPrefix, folderPath);
    tmp.write(line);
    copyMessages(in, tmp, ids, [&](std::string& head, std::vector<std::string>& msg) {
        if (msg.size() < kColoredLines) {
            head = "@14\n";
            msg.resize(kColoredLines, "-\n");
        }
        setMsgColor(msg[kColorField], colour ? colour : "");
        return true;
    });
    inFile.reset();
    tmp.finish();
    tmp.renameOnto(folderPath);
}

}  // namespace mail

extern "C" {

int is_reserved_folder_name(const char* name, const char* which) {
    const Reserved* r = reservedOf(name);
    if (!r) return 0;
    if (!which || !*which) return 1;
    return std::strcmp(r->canonical, which) == 0 ? 1 : 0;
}

const char* get_eng_reserved_file_name(const char* name) {
    const Reserved* r = reservedOf(name);
    return r ? r->file : name;
}

const char* get_eng_reserved_folder_name(const char* name) {
    const Reserved* r = reservedOf(name);
    return r ? r->english : name;
}

const char* get_xltd_reserved_folder_name(const char* name) {
    const Reserved* r = reservedOf(name);
    return r ? displayName(*r) : name;
}

int OrnbNewMailCount(const char* folder) {
    return countNew(folder, false, true);
}

int OrnbHasUnreadMail(const char* folder) {
    // -1 at the first new message; an unreadable folder has none.
    return countNew(folder, true, false) < 0 ? -1 : 0;
}

void OrnbDeleteMessages(DataPtr folderVal, DataPtr idsVal) {
    const char* folder = KvStrPtrFromDataPtr(folderVal);
    std::string path;
    if (!mail::folderFilePath(folder, path))
        OrnStrAbort(MAIL_ERR_TEXT, XLT("Unable to locate folder"), folder ? folder : "");
    std::vector<std::string> ids;
    long n = KvIsArray(idsVal) ? KvArraySize(idsVal) : 0;
    for (long i = 0; i < n; ++i) {
        const char* id = KvStrPtrFromArray(idsVal, i);
        ids.push_back(id ? id : "\n");  // an id that is not a text matches nothing
    }
    File inFile(std::fopen(path.c_str(), "r"));
    if (!inFile) abortErrno(path);
    LineReader in(inFile.get());
    std::string line;
    if (!in.next(line) || !isFolderHead(line)) OrnStrAbort(MAIL_ERR_TEXT, XLT("Not ORN data"), path.c_str());
    long count = mail::countOf(line);
    // The placeholder is wide enough for any count up to the old one; the count may only
    // shrink.
    std::string digits = std::to_string(count);
    size_t width = digits.size() > 5 ? digits.size() : 5;
    TempFile tmp;
    tmp.open(mailDir(), "tmpfile", path);
    tmp.write(atLine(std::string(width, ' ')));
    const size_t deleted =
        copyMessages(in, tmp, ids, [](std::string&, std::vector<std::string>&) { return false; });
    inFile.reset();
    long left = count - (long)deleted;
    // An emptied folder still reads as a folder: "@0", never a bare "-".
    std::string head = atLine(std::to_string(left > 0 ? left : 0));
    head.pop_back();  // the placeholder's blanks and line end stay
    if (std::fseek(tmp.f.get(), 0, SEEK_SET) != 0) abortErrno(tmp.path);
    tmp.write(head);
    tmp.finish();
    tmp.renameOnto(path);
    OrnRetData = KvMakeNullData();
}

int append_orn_datafiles(const char* dataFile, const char* folderPath) {
    if (!dataFile || !folderPath) OrnStrAbort(MAIL_ERR_TEXT, XLT("Not ORN data"), dataFile ? dataFile : "");
    File data(std::fopen(dataFile, "r"));
    if (!data) abortErrno(dataFile);
    std::string dline, fline;
    if (!readLine(data.get(), dline) || dline[0] != '@')
        OrnStrAbort(MAIL_ERR_TEXT, XLT("Not ORN data"), dataFile);
    // A folder that does not exist yet is an empty one.
    File folder(std::fopen(folderPath, "r"));
    if (!folder && errno != ENOENT) abortErrno(folderPath);
    long nb = 0;
    if (folder && readLine(folder.get(), fline)) nb = mail::countOf(fline);  // the first line as it is
    std::string dir;
    dirOf(folderPath, dir);
    TempFile tmp;
    tmp.open(dir, "tmpfile", folderPath);
    // Both counts may be saturated at LONG_MAX (a header of endless digits): their sum saturates
    // too rather than overflow.
    long nd = mail::countOf(dline);
    tmp.write(atLine(std::to_string(nd > LONG_MAX - nb ? LONG_MAX : nd + nb)));
    char buf[65536];
    for (FILE* src : {data.get(), folder.get()}) {
        if (!src) continue;
        size_t got;
        char last = '\n';
        while ((got = std::fread(buf, 1, sizeof buf, src)) > 0) {
            std::fwrite(buf, 1, got, tmp.f.get());
            last = buf[got - 1];
        }
        if (std::ferror(src)) abortErrno(src == data.get() ? dataFile : folderPath);
        // The folder's messages follow on a line of their own: a data file whose last line has
        // no line end would otherwise take the folder's first "@" line into that line.
        if (src == data.get() && last != '\n') std::fputc('\n', tmp.f.get());
    }
    data.reset();
    folder.reset();
    tmp.finish();
    tmp.renameOnto(folderPath);
    ::unlink(dataFile);
    return 0;
}

}  // extern "C"
