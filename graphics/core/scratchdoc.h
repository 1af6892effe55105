// Scratch documents: a context of its own, in a task's memory, that a function opens a file,
// converts a copy or builds a document into, looks at or merges from, and lets go of. Every
// scratch context is made and freed here, so all of them live in the memory of the task that
// owns them, as a document's blocks do.
#ifndef GRAPHICS_CORE_SCRATCHDOC_H
#define GRAPHICS_CORE_SCRATCHDOC_H

#include <utility>

#include "gfx.h"

// A zeroed context block in task's memory whose pid is task; none when memory is short.
GFX* geNewScratchContext(PID task);
// Empties the document a scratch context holds and frees the context; none is ignored.
void geFreeScratchDoc(GFX* scratch);

// Opens the document that doc names into scratch, read-only and without notices,
// and gives back the lock the open took, so that an editor's own lock on the file stays as it
// is. doc's other flags are kept. The open's code; the scratch holds what was read.
int geOpenScratchReadOnly(GFX* scratch, const DocInfo& doc);

// The owner of one scratch document: empties and frees it when it goes, on unwinding too (a
// macro abort unwinds through the reading and building of a document).
class ScratchDoc {
public:
    ScratchDoc() = default;
    explicit ScratchDoc(PID task) : doc_(geNewScratchContext(task)) {}
    ~ScratchDoc() { reset(); }
    ScratchDoc(ScratchDoc&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}
    ScratchDoc& operator=(ScratchDoc&& other) noexcept {
        if (this != &other) {
            reset();
            doc_ = std::exchange(other.doc_, nullptr);
        }
        return *this;
    }
    ScratchDoc(const ScratchDoc&) = delete;
    ScratchDoc& operator=(const ScratchDoc&) = delete;

    GFX* get() const { return doc_; }
    GFX* operator->() const { return doc_; }
    explicit operator bool() const { return doc_ != nullptr; }
    // Empties and frees the document now; the owner holds none after.
    void reset() { geFreeScratchDoc(std::exchange(doc_, nullptr)); }

private:
    GFX* doc_ = nullptr;
};

#endif
