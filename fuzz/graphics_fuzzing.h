// Set-up shared by the graphics fuzz targets: every input runs in a fresh stand-in graphics task
// with a context of its own (not the task's main one), and everything is put back afterwards.
#ifndef FUZZ_GRAPHICS_FUZZING_H
#define FUZZ_GRAPHICS_FUZZING_H

#include "gfx.h"
#include "kv/tasks.h"
#include "kvstandin.h"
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

#endif
