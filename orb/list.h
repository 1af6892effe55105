// The ORB's one collection: a doubly linked list of untyped element pointers with an
// optional compare function. The list owns its nodes, never its elements.
#ifndef ORB_LIST_H
#define ORB_LIST_H

// Returns 0 when element matches key.
typedef int (*list_compare)(void* key, void* element);

struct node {
    node* next;
    node* prev;
    void* element;
};

class list {
public:
    explicit list(list_compare compare = nullptr);
    virtual ~list();
    list(const list&) = delete;
    list& operator=(const list&) = delete;

    int number_of_elements() const { return count; }
    // Appends at the tail; returns the new count.
    int add(void* element);
    // The element of the i-th node from the head (0-based); null outside 0..count-1.
    void* element(int i) const;
    // The first element the compare function matches with key; null when none (or no function).
    void* find(void* key) const;
    // With 0 <= i < count removes the i-th node (i == count removes nothing); otherwise, with a
    // key, removes the first node whose element matches it. Returns the new count. The element
    // itself is not freed.
    int unlink(void* key, int i);
    int comp_function(list_compare compare);

    // Iteration: init_iter(key) starts at the first match of key (the head when there is none or
    // key is null); next() returns the current element and moves on, null at the end.
    void init_iter(void* key);
    void* next();

private:
    node* new_node(void* element);
    int _cmp(void* key, node* n) const;
    void _unlink(node* n);

    node* head;
    node* tail;
    list_compare compare;
    node* iter;
    int count;
};

// Whether the very element pointer is on the list (no compare function involved).
bool list_holds(const list& l, const void* element);
// Takes the first node of that very element pointer off the list, if there is one.
void list_unlink_element(list& l, const void* element);

#endif
