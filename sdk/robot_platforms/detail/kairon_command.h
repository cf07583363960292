// One row of a robot command table: the command word, typed by the result its
// reply decodes to, so a word cannot be sent with the wrong decoder. Rows are
// constants of the command groups; read from any thread.
#pragma once

namespace vemo::robot_platforms::detail {

template <typename Result>
struct KaironCommand {
    const char* word;
};

} // namespace vemo::robot_platforms::detail
