// The connections layer on its own: outgoing connections shared by host and port, and the drop
// callbacks through which the layers above hear why a connection goes.
#include "connections.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ior.h"
#include "kvstandin.h"

namespace {

std::vector<std::pair<kvsocket*, kvorb_drop_reason>> g_heard;

void hear(kvsocket* connection, kvorb_drop_reason why) {
    g_heard.emplace_back(connection, why);
}

}  // namespace

TEST(Connections, SharedByPortAndHostAndHeardAsTheyGo) {
    kvs::reset();
    kvorb_on_connection_drop(hear);
    kvorb_on_connection_drop(hear);  // once is enough: it is not called twice
    g_heard.clear();
    const char key[] = "k";
    ior a(key, 1, 40001, "127.0.0.1"), b(key, 1, 40001, "127.0.0.1"), other(key, 1, 40002, "127.0.0.1");
    kvsocket* ca = kvorb_shared_connection(&a);
    kvsocket* cb = kvorb_shared_connection(&b);
    kvsocket* co = kvorb_shared_connection(&other);
    EXPECT_EQ(ca, cb);
    EXPECT_NE(ca, co);
    EXPECT_EQ(ca->references(), 2);
    EXPECT_EQ(connectorList.number_of_elements(), 2);

    // A drop closes it and takes it off the list; its holders keep it and may connect again.
    kvorb_drop_connection(ca);
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0], std::make_pair(ca, KVORB_CONNECTION_DROPPED));
    EXPECT_EQ(connectorList.number_of_elements(), 1);
    kvorb_note_connected(ca);
    EXPECT_EQ(connectorList.number_of_elements(), 2);

    // The last release ends it; an earlier one is not heard.
    kvsocket* first = ca;
    kvorb_release_connection(ca);
    EXPECT_EQ(ca, nullptr);
    EXPECT_EQ(g_heard.size(), 1u);
    kvorb_release_connection(cb);
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1], std::make_pair(first, KVORB_CONNECTION_RELEASED));
    kvorb_release_connection(co);
    EXPECT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(connectorList.number_of_elements(), 0);
}
