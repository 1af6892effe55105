// Test fixture of the task code: a stand-in graphics task with a fresh context of its own.
#ifndef GRAPHICS_CORE_TASK_TESTING_H
#define GRAPHICS_CORE_TASK_TESTING_H

#include <gtest/gtest.h>

#include "core/registry.h"
#include "core/task.h"
#include "gfx.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

struct TaskFixture : ::testing::Test {
    PID task = 0;
    GFX* g = nullptr;
    void SetUp() override {
        kvs::reset();
        grResetRegistry();
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
    }
    void TearDown() override {
        grResetRegistry();
        kvs::reset();
    }
    // A context that is not the task's main one, so nothing is registered with the host.
    GFX* makeContext() { return g = grMainInit(task, 0, 1); }
    // Gives the context a window of the stand-in toolkit.
    void openWindow() {
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &g->shell, &g->winDesc), 0);
        kvs::clearToolkitCalls();
    }
    std::string status() const {
        const auto c = kvs::lastCallOf<kvs::KvDirectInfoMessageCall>();
        return c ? c->text : std::string("<none>");
    }
};

#endif
