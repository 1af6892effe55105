// Set-up shared by the graphics fuzz targets: every input runs in a fresh stand-in graphics task
// with a context of its own (not the task's main one), and everything is put back afterwards.
#ifndef FUZZ_GRAPHICS_FUZZING_H
#define FUZZ_GRAPHICS_FUZZING_H

#include <cstdint>
#include <string>

#include "docopen.h"
#include "face/export.h"
#include "fuzz_input.h"
#include "gfx.h"
#include "kv/converter.h"
#include "kv/tasks.h"
#include "kvstandin.h"
#include "memory.h"
#include "registry.h"
#include "task.h"

struct FuzzTask {
    PID task = 0;
    GFX* g = nullptr;
    FuzzTask() {
        kvs::reset();
        grResetRegistry();
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        g = grMainInit(task, 0, 1);
    }
    ~FuzzTask() {
        grResetRegistry();
        kvs::reset();  // frees every block of the document
    }
    FuzzTask(const FuzzTask&) = delete;
    FuzzTask& operator=(const FuzzTask&) = delete;
};

// A document in the converter's text form read into g (the converter's result), and g written
// back in that form.
inline int readText(GFX* g, const std::string& text) {
    DocInfo doc{};
    doc.text = const_cast<char*>(text.data());
    doc.textLength = static_cast<int32_t>(text.size());
    return GCpellock(g, &doc, 0, 0);
}

inline std::string writeText(GFX* g) {
    DocInfo out{};
    FUZZ_ASSERT(geConvertDoc(g, &out, 1, 0) == 0);
    std::string s(out.text, static_cast<size_t>(out.textLength));
    gfree(g, out.text);
    return s;
}

#endif
