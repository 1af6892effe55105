// The renderer's rows of text drawing, empty until the text floor fills them.
#include "render/textrows.h"

constinit GeTextDrawRows geTextDrawRows{};
