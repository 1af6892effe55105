// Message ids of the mail library, numbers as the host's catalogue has them.
#ifndef MAIL_MSGIDS_H
#define MAIL_MSGIDS_H

// A mail builtin ends the running macro under this id with its own text ("Unable to locate
// folder", "Not ORN data", "Invalid month", ...).
enum { MAIL_ERR_TEXT = 4135 };

#endif
