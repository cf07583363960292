// One 3D view as plug-in layers meet it through the host API: the front-end
// pointer under which they make, find and drop that view's objects. The front
// end itself is the application's; layers and a fake layer manager only
// compare the pointer, so it points at a byte of its own and nothing
// dereferences it. Two views give two pointers. GUI thread.
#pragma once

#include "host_api/layers/i_layer.h"

#include <cstddef>

namespace vemo::kairon::pilot_deck::test {

class FakeView {
public:
    using FrontEnd = ILayer::FrontEnd;

    FakeView() = default;
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    FrontEnd* frontEnd() { return reinterpret_cast<FrontEnd*>(&key_); }

private:
    alignas(std::max_align_t) unsigned char key_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
