// A document for the handler tests: the editing fixture with a handler runner that frees its
// argument and error text, the result kept, and the dialog notices counted by code.
#ifndef GRAPHICS_BUILTINS_HANDLERS_TESTING_H
#define GRAPHICS_BUILTINS_HANDLERS_TESTING_H

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "builtins/handlers.h"
#include "core/memory.h"
#include "edit/edit_testing.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "pages/templates.h"
#include "kvs_calls.h"
#include "kvs_files.h"
#include "kvs_javanotify.h"
#include "render/render.h"

class HandlerDoc : public EditDoc {
protected:
    using Handler = char* (*)(GFX*, DataPtr, DataPtr*);
    void TearDown() override {
        KvFreeData(result);
        EditDoc::TearDown();
    }
    // Runs a handler on arg (freed); its error text, "" for none. The result stays in result.
    std::string run(Handler h, DataPtr arg = nullptr) {
        KvFreeData(result);
        result = nullptr;
        char* text = h(gfx, arg, &result);
        if (arg) KvFreeData(arg);
        std::string s = text ? text : "";
        if (text) gfree(gfx, text);
        return s;
    }
    static DataPtr nums(std::initializer_list<double> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (double d : v) a = KvAddFloatToArray(a, i++, d);
        return a;
    }
    static DataPtr ints(std::initializer_list<long> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (long n : v) a = KvAddIntToArray(a, i++, n);
        return a;
    }
    // An array of texts; a null entry is the null value.
    static DataPtr strs(std::initializer_list<const char*> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (const char* s : v)
            a = s ? KvAddStrToArray(a, i++, s) : KvAddDataToArray(a, i++, KvMakeNullData());
        return a;
    }
    // An array of the values (taken over); a null value leaves its element missing.
    static DataPtr arr(std::vector<DataPtr> v) {
        DataPtr a = KvMakeArray(0);
        for (size_t i = 0; i < v.size(); ++i) a = KvAddDataToArray(a, static_cast<long>(i), v[i]);
        return a;
    }
    static DataPtr num(long n) { return KvMakeIntData(n); }
    static DataPtr str(const char* s) { return KvMakeStrData(-1, s); }
    // A catalogue text, as an error text built from its id reads.
    static std::string catalogue(int id) {
        char buf[1025];
        StrGet(id, buf);
        return buf;
    }
    static size_t pokes(long code) {
        size_t n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>())
            if (c.code == code) ++n;
        return n;
    }
    // The document shown on a thin client as well, whose every picture (doPicture) and every
    // change of the document's modified state flush the client's display cache: counted here.
    void thinClient() {
        gfx->stateFlags |= SF_JAVA_WINDOW;
        kvs::clearJavaMessages();
    }
    static size_t cacheFlushes() {
        size_t n = 0;
        for (const auto& m : kvs::javaMessages())
            if (m.code == JN_FLUSH_CACHE) ++n;
        return n;
    }
    std::vector<long> ints() const {
        std::vector<long> v;
        for (long i = 0; result && KvIsArray(result) && i < KvArraySize(result); ++i)
            v.push_back(KvIntFromArray(result, i));
        return v;
    }
    DataPtr result = nullptr;
};

// A presentation in the slides view, its template made.
class PresentationDoc : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->docKind = DOC_PRESENTATION;
        grCreateTemplate(gfx);
        gfx->viewMode = VIEW_SLIDES;
    }
};

// A handler document with a folder of its own in the temporary folder, named for the test
// kind and the process (so that tests run side by side keep apart), removed at the end.
class FolderDoc : public HandlerDoc {
protected:
    explicit FolderDoc(const char* kind) : kind_(kind) {}
    void SetUp() override {
        HandlerDoc::SetUp();
        dir = std::filesystem::path(kvs::tempDir()) / (kind_ + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        HandlerDoc::TearDown();
    }
    // A file of that name in the folder holding the text; its path.
    std::string fileWith(const char* name, const char* content) {
        std::string p = (dir / name).string();
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fputs(content, f);
        std::fclose(f);
        return p;
    }
    std::filesystem::path dir;

private:
    std::string kind_;
};

#endif
