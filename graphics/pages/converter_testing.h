// The converter's calls that pages defines (a text's attributed runs, a placeholder's template)
// added to core's table of the converter's calls, for the document fixtures of pages and above.
#ifndef GRAPHICS_PAGES_CONVERTER_TESTING_H
#define GRAPHICS_PAGES_CONVERTER_TESTING_H

#include "core/converter_testing.h"
#include "pages/placeholders.h"
#include "pages/textthings.h"

[[maybe_unused]] static const bool pagesConverterCalls =
    addConverterCalls({GE_CONVERTER_CALL(CvtAttrText), GE_CONVERTER_CALL(grApplyTemplateToChild)});

#endif
