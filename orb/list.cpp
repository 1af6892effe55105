// The ORB's linked list: adding, finding by key with the compare function, unlinking and
// iterating.
#include "list.h"

// Keeps elements in the order they were added, in nodes linked both ways. Removal by index and by
// key both end in _unlink, which mends neighbours, head, tail, iterator and count together.
// Searches by key go through _cmp. A list has a single iterator, so a nested iteration over the
// same list displaces the outer one.
list::list(list_compare compare) : head(nullptr), tail(nullptr), compare(compare), iter(nullptr), count(0) {}

list::~list() {
    node* n = head;
    for (int i = 0; i < count && n; i++) {
        node* next = n->next;
        delete n;
        n = next;
    }
}

node* list::new_node(void* element) {
    return new node{nullptr, nullptr, element};
}

// Without a compare function the result is -1, which callers take as no match.
int list::_cmp(void* key, node* n) const {
    return compare ? compare(key, n->element) : -1;
}

// A null prev marks the head and a null next the tail; removing the sole node therefore leaves
// both null, ready for the next add.
void list::_unlink(node* n) {
    if (n->prev)
        n->prev->next = n->next;
    else
        head = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        tail = n->prev;
    // An iteration in progress skips the removed node rather than touching freed memory.
    if (iter == n) iter = n->next;
    delete n;
    count--;
}

int list::add(void* element) {
    node* n = new_node(element);
    n->prev = tail;
    if (tail)
        tail->next = n;
    else
        head = n;
    tail = n;
    return ++count;
}

void* list::element(int i) const {
    if (i < 0 || i >= count) return nullptr;
    node* n = head;
    for (int k = 0; k < i && n; k++) n = n->next;
    return n ? n->element : nullptr;
}

void* list::find(void* key) const {
    node* n = head;
    for (int k = 0; k < count && n; k++, n = n->next)
        if (_cmp(key, n) == 0) return n->element;
    return nullptr;
}

// An index within 0..count takes precedence and the key is ignored, so removal by key needs one
// outside it, such as -1.
int list::unlink(void* key, int i) {
    if (i >= 0 && i <= count) {
        if (i == count) return count;
        node* n = head;
        for (int k = 0; k < i && n; k++) n = n->next;
        if (n) _unlink(n);
        return count;
    }
    if (!key) return count;
    node* n = head;
    for (int k = 0; k < count && n; k++, n = n->next) {
        if (_cmp(key, n) == 0) {
            _unlink(n);
            // Leaving here is required: n is freed, and the loop step would read its next.
            break;
        }
    }
    return count;
}

int list::comp_function(list_compare fn) {
    compare = fn;
    return 1;
}

void list::init_iter(void* key) {
    iter = head;
    if (!key) return;
    for (node* n = head; n; n = n->next) {
        if (_cmp(key, n) == 0) {
            iter = n;
            return;
        }
    }
}

// A stored null element looks the same to the caller as the end.
void* list::next() {
    if (!iter) return nullptr;
    void* e = iter->element;
    iter = iter->next;
    return e;
}

bool list_holds(const list& l, const void* element) {
    for (int i = 0; i < l.number_of_elements(); i++)
        if (l.element(i) == element) return true;
    return false;
}

void list_unlink_element(list& l, const void* element) {
    for (int i = 0; i < l.number_of_elements(); i++) {
        if (l.element(i) == element) {
            l.unlink(nullptr, i);
            return;
        }
    }
}
