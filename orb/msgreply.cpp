// Reading the GIOP 1.0 Reply header.
#include "msgreply.h"

int msgreply::read_header(cdr* c) {
    int start = c->index();
    skip_service_contexts(c);
    req_id = c->read_ulong();
    status = c->read_enum();
    return c->index() - start;
}
