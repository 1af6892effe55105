// The pages floor's rows of core's document set-up (core/documentrows.h).
#ifndef GRAPHICS_PAGES_DOCUMENTROWS_H
#define GRAPHICS_PAGES_DOCUMENTROWS_H

// A new document's first page is gAppendPage's, a presentation's blank masters grCreateTemplate's.
void geInstallDocumentPageRows();

#endif
