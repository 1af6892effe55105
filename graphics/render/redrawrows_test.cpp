// Loading the renderer fills core's redraw rows, so core's operations draw through it.
#include <gtest/gtest.h>

#include "render/areafills.h"
#include "render/drawthing.h"
#include "render/redraw.h"

TEST(RedrawRows, TheRendererFillsThemWhenTheLibraryIsLoaded) {
    EXPECT_EQ(geRedrawRows.drawThing, &drawObject);
    EXPECT_EQ(geRedrawRows.flush, &grFlushPicture);
    EXPECT_EQ(geRedrawRows.flashArea, &grFlashArea);
}
