// Holds back the socket writes one thread asks for while a scope of it lives,
// and lets each transport write once when the outermost scope ends: requests a
// thread sends in a burst (a status poll's) then leave in one write call.
// Other threads' writes are not held. Only the thread that owns the scope; it
// must not wait for an answer to a held request inside it.
#pragma once

#include <boost/weak_ptr.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace vemo::system::util {

class WriteBurst {
public:
    WriteBurst() { ++state().depth; }
    ~WriteBurst()
    {
        State& burst = state();
        if (--burst.depth != 0)
            return;
        std::vector<Held> held;
        held.swap(burst.held);
        for (Held& transport : held)
            transport.write();
    }
    WriteBurst(const WriteBurst&) = delete;
    WriteBurst& operator=(const WriteBurst&) = delete;

    static bool holding() { return state().depth > 0; }

    // While holding: the transport's write runs once, at the end of the
    // outermost scope, however often it is held meanwhile.
    static void hold(boost::weak_ptr<void> transport, std::function<void()> write)
    {
        std::vector<Held>& held = state().held;
        for (const Held& other : held) {
            if (!other.transport.owner_before(transport) && !transport.owner_before(other.transport))
                return;
        }
        held.push_back(Held{std::move(transport), std::move(write)});
    }

private:
    struct Held {
        boost::weak_ptr<void> transport;
        std::function<void()> write;
    };
    struct State {
        int depth = 0;
        std::vector<Held> held;
    };

    static State& state()
    {
        static thread_local State burst;
        return burst;
    }
};

} // namespace vemo::system::util
