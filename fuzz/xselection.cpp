// Fuzz target: the paste side's reading of X selection replies (kvs::getSelectionThrough) with
// the replies made from the input: the owner's TARGETS, the data's type, format and size, INCR
// pieces, refusals and the time each answer takes on a clock of the target's own.
//
// A paste that worked took a target of the caller's list that the owner offered, its data came
// whole, within the cap and before the deadline, and its file holds that data (made Latin-1 for
// UTF8_STRING text, never longer). One that did not leaves no file behind, and says the data was
// too large (errno EFBIG) exactly when it was: never below the cap, always for a value put
// whole into the property above it.
#include <X11/X.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "kv/xfer.h"
#include "kvs_getselection.h"

namespace {

constexpr size_t kCap = 512 << 10;
constexpr int kTimeoutMs = 3000;

const char* const kNames[] = {"ATOM",    "INCR",          "STRING",           "UTF8_STRING",
                              "TARGETS", "_KV_GE_FILE",   "_KV_INSET",        "_KV_GEGE_FILE",
                              "LENGTH",  "_KV_ORN_TABLE", "_KV_GE_PAGE_FILE", "INTEGER"};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];

// The owner and the server, answering from the input.
class FuzzPeer : public kvs::SelectionPeer {
public:
    explicit FuzzPeer(FuzzInput& in) : in_(in) {}

    Atom atom(const char* name) override {
        auto it = atoms_.find(name);
        if (it != atoms_.end()) return it->second;
        const Atom a = 100 + atoms_.size();
        atoms_[name] = a;
        return a;
    }
    bool owned(Atom) override { return in_.byte() % 8 != 0; }
    void convert(Atom, Atom target, Atom prop) override {
        ++conversions;
        asked = target;
        prop_ = prop;
        served.clear();
        pieceDue_ = false;
    }
    bool waitNotify(long deadline, Atom* property) override {
        if (!pass(deadline)) return false;
        if (in_.byte() % 8 == 0) {
            *property = None;
            return true;
        }
        *property = prop_;
        setValue();
        incr_ = value_.type == atom("INCR");
        if (!incr_) serve();
        return true;
    }
    bool waitNewValue(Atom prop, long deadline) override {
        if (prop != prop_ || !incr_ || !pieceDue_) {
            now_ = deadline;
            return false;
        }
        if (!pass(deadline)) return false;
        pieceDue_ = false;
        setValue();
        serve();
        return true;
    }
    bool getProperty(Atom prop, long offset, long units, Atom* type, int* format, unsigned long* items,
                     unsigned long* after, std::vector<unsigned char>* data) override {
        data->clear();
        *type = None;
        *format = 0;
        *items = *after = 0;
        if (prop != prop_ || !present_) return true;
        const size_t from = static_cast<size_t>(offset) * 4;
        if (offset < 0 || units < 0 || from > value_.bytes.size()) return false;  // BadValue
        const size_t size = value_.bytes.size(), unit = value_.format / 8;
        size_t take = std::min(static_cast<size_t>(units) * 4, size - from);
        take -= take % unit;
        *type = value_.type;
        *format = value_.format;
        *items = take / unit;
        *after = size - from - take;
        *data = clientBytes(value_, from, take);
        return true;
    }
    void deleteProperty(Atom prop) override {
        if (prop != prop_) return;
        present_ = false;
        if (incr_) pieceDue_ = true;
    }
    long now() override { return now_; }
    // Whether the last conversion answered INCR.
    bool incr() const { return incr_; }

    int conversions = 0;
    Atom asked = None;
    std::vector<unsigned char> served;  // the client's bytes of the data conversion, in order
    bool late = false;

private:
    struct Value {
        Atom type = None;
        int format = 8;
        std::vector<unsigned char> bytes;  // as the server holds them
    };
    // Time passes for the answer; false once the deadline has gone.
    bool pass(long deadline) {
        now_ += in_.byte() * 8;
        if (now_ > deadline) {
            late = true;
            now_ = deadline;
            return false;
        }
        return true;
    }
    Atom pick() {
        const uint8_t b = in_.byte();
        return b < 4 * kNameCount ? atom(kNames[b % kNameCount]) : 1000 + b;
    }
    void setValue() {
        value_ = Value{};
        value_.type = pick();
        static const int formats[] = {8, 16, 32};
        value_.format = formats[in_.byte() % 3];
        const size_t unit = value_.format / 8;
        switch (in_.byte() % 4) {
            case 0: {  // a list of atoms (or other 32-bit items)
                const int n = in_.byte() % 13;
                for (int i = 0; i < n; ++i) put32(static_cast<uint32_t>(pick()));
                break;
            }
            case 1: {  // a large property of a repeated octet
                const size_t n = in_.u32() % (2 * kCap + 1);
                value_.bytes.assign(n - n % unit, static_cast<unsigned char>(in_.byte()));
                break;
            }
            case 2:  // nothing
                break;
            default: {
                const std::string s = in_.text16();
                value_.bytes.assign(s.begin(), s.end() - static_cast<long>(s.size() % unit));
            }
        }
        present_ = true;
    }
    void put32(uint32_t v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        value_.bytes.insert(value_.bytes.end(), p, p + 4);
    }
    static std::vector<unsigned char> clientBytes(const Value& v, size_t from, size_t take) {
        if (v.format != 32) return {v.bytes.begin() + from, v.bytes.begin() + from + take};
        std::vector<unsigned char> out;
        for (size_t i = from; i < from + take; i += 4) {
            uint32_t u;
            std::memcpy(&u, v.bytes.data() + i, 4);
            const long l = static_cast<long>(u);
            const auto* p = reinterpret_cast<const unsigned char*>(&l);
            out.insert(out.end(), p, p + sizeof l);
        }
        return out;
    }
    void serve() {
        const std::vector<unsigned char> b = clientBytes(value_, 0, value_.bytes.size());
        served.insert(served.end(), b.begin(), b.end());
    }

    FuzzInput& in_;
    std::map<std::string, Atom> atoms_;
    Atom prop_ = None;
    Value value_;
    bool present_ = false, incr_ = false, pieceDue_ = false;
    long now_ = 1000000;
};

std::string contents(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const XferTarget all[] = {KvXA_STRING,  KvXA_GE_PAGE_FILE, KvXA_INSET,     KvXA_GEGE_FILE,
                              KvXA_GE_FILE, KvXA_LENGTH,       KvXA_ORN_TABLE, 7};
    XferTarget targets[5] = {};
    const int n = 1 + in.byte() % 4;
    for (int i = 0; i < n; ++i) targets[i] = all[in.byte() % 8];
    const int bin = in.byte() & 1;
    FuzzPeer peer(in);
    XferRequest req{};
    errno = 0;
    const int ok = kvs::getSelectionThrough(peer, bin, targets, &req, kCap, kTimeoutMs);
    const bool tooLarge = errno == EFBIG;
    FUZZ_ASSERT(!(ok && tooLarge));
    if (tooLarge) FUZZ_ASSERT(peer.served.size() > kCap);
    if (!peer.incr() && peer.served.size() > kCap) FUZZ_ASSERT(!ok && tooLarge);
    FUZZ_ASSERT(peer.conversions <= 2);
    const KvXferDir* dir = kvs::pasteDirectory();
    FUZZ_ASSERT(dir != nullptr);
    if (ok) {
        FUZZ_ASSERT(!peer.late);
        FUZZ_ASSERT(peer.served.size() <= kCap);
        bool listed = false;
        for (int i = 0; i < n; ++i) listed = listed || targets[i] == req.target;
        FUZZ_ASSERT(listed);
        FUZZ_ASSERT(req.file[0] != 0 && KvXferDirFromHandle(req.dir) == dir);
        const std::string path = std::string(dir->path) + "/" + req.file;
        const std::string got = contents(path);
        if (peer.asked == peer.atom("UTF8_STRING"))
            FUZZ_ASSERT(req.target == KvXA_STRING && got.size() <= peer.served.size());
        else
            FUZZ_ASSERT(got == std::string(peer.served.begin(), peer.served.end()));
        std::filesystem::remove(path);
    } else {
        FUZZ_ASSERT(req.file[0] == 0);
    }
    std::error_code ec;
    FUZZ_ASSERT(std::filesystem::is_empty(dir->path, ec) || ec);
    return 0;
}
