// The loop fixture with tool handlers that record their calls in place of edit's tools, for the
// tests that drive gestures.
#ifndef GRAPHICS_EDIT_TOOL_TESTING_H
#define GRAPHICS_EDIT_TOOL_TESTING_H

#include <cstring>
#include <utility>
#include <vector>

#include "core/loop_testing.h"
#include "edit/edit.h"

// Calls of the recording tool handlers: (tool, phase).
inline std::vector<std::pair<int, int>>& toolCalls() {
    static std::vector<std::pair<int, int>> calls;
    return calls;
}
template <int Tool>
void recordTool(GFX*, int phase) {
    toolCalls().emplace_back(Tool, phase);
}

struct ToolLoopFixture : LoopFixture {
    ToolHandler savedTools[15] = {};

    void SetUp() override {
        LoopFixture::SetUp();
        std::memcpy(savedTools, doFunc, sizeof savedTools);
        static const ToolHandler rec[15] = {recordTool<0>,  recordTool<1>,  recordTool<2>,  recordTool<3>,
                                            recordTool<4>,  recordTool<5>,  recordTool<6>,  recordTool<7>,
                                            recordTool<8>,  recordTool<9>,  recordTool<10>, recordTool<11>,
                                            recordTool<12>, recordTool<13>, recordTool<14>};
        std::memcpy(doFunc, rec, sizeof rec);
        toolCalls().clear();
    }
    void TearDown() override {
        std::memcpy(doFunc, savedTools, sizeof savedTools);
        LoopFixture::TearDown();
    }
};

#endif
