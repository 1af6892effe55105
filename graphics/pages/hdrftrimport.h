// Headers and footers of older documents are read in core: core/hdrftrimport.h.
#ifndef GRAPHICS_PAGES_HDRFTRIMPORT_H
#define GRAPHICS_PAGES_HDRFTRIMPORT_H

#include "core/hdrftrimport.h"

#endif
