// Fixture of the transfer tests: the text editing document with a window (so that copies name
// their own transfer files) and readers of what a copy left in the transfer directory.
#ifndef GRAPHICS_COMMANDS_XFER_TESTING_H
#define GRAPHICS_COMMANDS_XFER_TESTING_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/window_testing.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_calls.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvs_toolkit.h"
#include "pages/converter_testing.h"
#include "pages/editing_testing.h"

class XferDocTest : public EditingDoc {
protected:
    void SetUp() override {
        EditingDoc::SetUp();
        // Clipboard answers read the copied document back through the host's converter.
        kvs::setConverterExports(converterCalls());
        short id = 0;
        ASSERT_EQ(openUnmappedWindow(gfx, 8000, 6000, "transfer", &id), 0);
        windowId = id;
    }
    void TearDown() override {
        geDropXferFiles(gfx, -1);
        kvs::setConverterExports(nullptr);
        EditingDoc::TearDown();
    }
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<none>";
        std::ostringstream os;
        os << in.rdbuf();
        return os.str();
    }
    std::string geFile(XferTarget atom = KvXA_CLIPBOARD) {
        char buf[GE_XFER_NAME_SIZE];
        return fileText(ge_name(gfx, buf, static_cast<int>(atom)));
    }
    std::string insFile(XferTarget atom = KvXA_CLIPBOARD) {
        char buf[GE_XFER_NAME_SIZE];
        return fileText(ins_name(gfx, buf, static_cast<int>(atom)));
    }
    // The body lines of a written document that start with word.
    static std::vector<std::string> lines(const std::string& doc, const std::string& word) {
        std::vector<std::string> out;
        std::istringstream in(doc);
        for (std::string l; std::getline(in, l);)
            if (l.compare(0, word.size() + 1, word + " ") == 0) out.push_back(l);
        return out;
    }
    thing* marked(thing* t) {
        onPage(t);
        markPart(gfx, t, 1, 0);
        return t;
    }
    // A request another client makes of selection 0 or 1, as the editor receives it.
    bool request(int selection, XferTarget target, XferRequest* req) {
        if (!kvs::requestSelection(selection, target)) return false;
        void* payload = nullptr;
        int b, code = 0, ref, a;
        while (KvTimedGetMessage(0, &payload, &b, &code, &ref, &a) == 0)
            if (code == 184 && payload) {
                KvXferRequestDecode(static_cast<unsigned char*>(payload), req);
                return true;
            }
        return false;
    }
    // The bytes of the last answer, or "<refused>".
    static std::string lastAnswer() {
        if (kvs::answers().empty()) return "<none>";
        const kvs::Answer& a = kvs::answers().back();
        return a.target ? a.bytes : "<refused>";
    }

    int windowId = 0;
};

#endif
