// A document for the handler tests: the editing fixture with a handler runner that frees its
// argument and error text, the result kept, and the dialog notices counted by code.
#ifndef GRAPHICS_BUILTINS_HANDLERS_TESTING_H
#define GRAPHICS_BUILTINS_HANDLERS_TESTING_H

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "core/memory.h"
#include "edit/edit_testing.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "kvs_calls.h"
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

#endif
