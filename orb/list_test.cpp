// The ORB's list: adding and bounds, unlinking by index and by key, iteration.
#include "list.h"

#include <gtest/gtest.h>

namespace {

int same_int(void* key, void* element) {
    return *static_cast<int*>(key) == *static_cast<int*>(element) ? 0 : 1;
}

TEST(List, AddElementAndBounds) {
    int a = 1, b = 2, c = 3;
    list l;
    EXPECT_EQ(l.add(&a), 1);
    EXPECT_EQ(l.add(&b), 2);
    EXPECT_EQ(l.add(&c), 3);
    EXPECT_EQ(l.element(0), &a);
    EXPECT_EQ(l.element(2), &c);
    EXPECT_EQ(l.element(3), nullptr);
    EXPECT_EQ(l.element(-1), nullptr);
    EXPECT_EQ(l.find(&a), nullptr);  // no compare function
}

TEST(List, UnlinkByIndexAndKey) {
    int a = 1, b = 2, c = 2, key = 2;
    list l(same_int);
    l.add(&a);
    l.add(&b);
    l.add(&c);
    EXPECT_EQ(l.unlink(nullptr, 3), 3);  // the count itself removes nothing
    EXPECT_EQ(l.find(&key), &b);
    EXPECT_EQ(l.unlink(&key, -1), 2);  // the first match only
    EXPECT_EQ(l.element(1), &c);
    EXPECT_EQ(l.unlink(nullptr, 0), 1);
    EXPECT_EQ(l.unlink(nullptr, 0), 0);
    EXPECT_EQ(l.element(0), nullptr);
    EXPECT_EQ(l.add(&a), 1);
    EXPECT_EQ(l.element(0), &a);
    EXPECT_EQ(l.number_of_elements(), 1);
    // Without its last element the list adds behind the one before it.
    l.add(&b);
    EXPECT_EQ(l.unlink(nullptr, 1), 1);
    l.add(&c);
    EXPECT_EQ(l.element(0), &a);
    EXPECT_EQ(l.element(1), &c);
}

TEST(List, Iteration) {
    int a = 1, b = 2, c = 3, key = 2, none = 9;
    list l(same_int);
    l.add(&a);
    l.add(&b);
    l.add(&c);
    l.init_iter(&key);
    EXPECT_EQ(l.next(), &b);
    EXPECT_EQ(l.next(), &c);
    EXPECT_EQ(l.next(), nullptr);
    l.init_iter(&none);
    EXPECT_EQ(l.next(), &a);
    // Removing the node the iterator stands on moves it on.
    l.init_iter(&key);
    l.unlink(&key, -1);
    EXPECT_EQ(l.next(), &c);
}

}  // namespace
