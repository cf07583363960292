// The sockets' virtual slots, in the order the driver stack binds them.
#include "lidar/net/dgram_socket.h"
#include "lidar/net/stream_socket.h"

#include "support/virtual_slot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kx::net::DGramSocket;
using kx::net::SocketBase;
using kx::net::StreamSocket;
using pilotdeck::test::consecutiveSlots;
using pilotdeck::test::vtableEntries;
using pilotdeck::test::vtableEntry;

// Entries 0 and 1 are the destructor and the deleting destructor (release).
TEST(SocketSlots, shared_operations_fill_entries_two_to_six_and_each_kind_continues_at_seven)
{
    EXPECT_EQ(vtableEntries(&SocketBase::bind, &SocketBase::localAddress, &SocketBase::setTimeout,
                            &SocketBase::waitWritable, &SocketBase::waitReadable),
              consecutiveSlots(2, 5));
    EXPECT_EQ(vtableEntries(&StreamSocket::connect, &StreamSocket::listen, &StreamSocket::accept,
                            &StreamSocket::waitForConnection, &StreamSocket::send, &StreamSocket::recv,
                            &StreamSocket::peerAddress, &StreamSocket::shutdown, &StreamSocket::setKeepAlive,
                            &StreamSocket::setNoDelay),
              consecutiveSlots(7, 10));
    EXPECT_EQ(vtableEntries(&DGramSocket::setPeer, &DGramSocket::sendTo, &DGramSocket::recvFrom),
              consecutiveSlots(7, 3));
    // Additions come after each kind's own slots.
    EXPECT_EQ(vtableEntry(&StreamSocket::lastError), 17);
    EXPECT_EQ(vtableEntry(&DGramSocket::lastError), 10);
}

} // namespace
