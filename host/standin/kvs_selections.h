// Test controls of the stand-in's selections: the claims made, requests made as if by another
// client, the answers given, and the X events the message wait delivers.
#ifndef KVS_SELECTIONS_H
#define KVS_SELECTIONS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kv/xfer.h"

namespace kvs {

// One KvRegisterSelectionAndConverters.
struct SelectionClaim {
    int selection;
    int windowId;
    PID task;
    std::vector<XferTarget> offer;
};
const std::vector<SelectionClaim>& selectionClaims();
void clearSelectionClaims();

// Whether the selections meet the X server named by DISPLAY, where every client of the display
// sees them: claims, the answers to other clients and pastes (KvGetSelection). Off after reset,
// so that tests running side by side on one server leave the selections alone unless they ask
// for them; off, a paste reads nothing from the server. kvmain turns it on.
void setXSelections(bool on);
// Whether the selections meet a real X server (on, and DISPLAY opens).
bool xSelectionsAvailable();
// Turns the selection events the server has sent into messages (the message wait does this
// too); with waitMs above 0 first waits up to that many real milliseconds for one to arrive.
void pollSelections(int waitMs = 0);

// A task that serves what it copied, as a host keeps an editor whose copy other clients read:
// from now on, while its queue is empty, its message wait blocks in real time on the X server
// (for at most the wait's time-out) until a selection event arrives. Once the task no longer
// owns selection 0 or 1 (another client took it), or seconds of real time have passed (0: no
// limit), it is asked to end as a closed window's task is (7062 with [1]). Task 0 stops it.
void serveSelection(PID task, int selection, double seconds);
// Why the serving task was asked to end.
enum class ServeEnd { Serving, Lost, TimedOut };
ServeEnd serveEnd();

// A conversion request for selection 0 or 1 as if another client asked for target: it
// reaches the owner like one from the server. False when the host does not own it.
bool requestSelection(int selection, XferTarget target);
// Another client takes selection 0 or 1: the owner is told as by the server.
void loseSelection(int selection);

// Every request ended with KvDoneConvert: its target (0 refused) and the bytes sent.
struct Answer {
    XferTarget target;
    int selection;
    std::string bytes;
};
const std::vector<Answer>& answers();
void clearAnswers();
// Answers keep their bytes (on after reset); a benchmark switches it off.
void keepAnswerBytes(bool on);

// Every KCxfer: kind and the record's two words.
const std::vector<std::pair<int, std::vector<int32_t>>>& xferNotices();

// The X atom the server knows a host target by, and back (0: none).
unsigned long xAtomOf(XferTarget target);
XferTarget hostAtomOf(unsigned long atom);

}  // namespace kvs

#endif
