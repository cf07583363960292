// Judges, from its first bytes, whether a reply not yet complete can still be
// one the reply reader takes: after white space and comments, the start of a
// JSON text. A string, an object or an array is judged by its opening only; a
// number or a literal is read to its end, and anything but white space or a
// comment after it is no JSON text. Fed the same growing bytes read after read,
// it reads each byte at most once and none after its verdict. IO thread.
#pragma once

#include <cstddef>

namespace vemo::robot_platforms::detail {

class KaironReplyStart {
public:
    enum class Verdict {
        blank,       // nothing yet but white space (and whole comments)
        undecided,   // a comment or a value has begun; it may still go either way
        possible,    // a JSON text may begin so; nothing more is read
        impossible,  // no JSON text begins so
    };

    // The bytes from the reply's start; those read by earlier calls are not read again.
    Verdict read(const char* bytes, std::size_t size);
    Verdict verdict() const { return verdict_; }
    // The next reply begins.
    void reset() { *this = KaironReplyStart(); }

private:
    enum class Phase { lead, afterBrace, afterBracket, literal, number, trailing };
    enum class Comment { none, slash, block, blockStar, line };

    void step(char byte);
    void stepComment(char byte);
    void stepValue(char byte);
    void stepLiteral(char byte);
    void startValue(char byte);

    Verdict verdict_ = Verdict::blank;
    Phase phase_ = Phase::lead;
    Comment comment_ = Comment::none;
    const char* literalRest_ = nullptr;  // what "true", "false" or "null" still needs
    std::size_t read_ = 0;
};

} // namespace vemo::robot_platforms::detail
