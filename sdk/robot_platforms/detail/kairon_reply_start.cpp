/*
 * Runs a state machine one byte at a time over the start of a reply and stops at the byte that
 * settles the verdict. An open comment takes the byte first; the value phase sees it only outside
 * comments. The position is kept between calls, so the caller passes the buffer from its start
 * each time and resets before the next reply. For example, "[ 1" becomes possible at the 1, and
 * "12 3" impossible at the 3.
 */
#include "robot_platforms/detail/kairon_reply_start.h"

namespace vemo::robot_platforms::detail {
namespace {

// The white space of JSON, which the reader skips.
bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

bool opensValue(char byte)
{
    switch (byte) {
    case '{': case '[': case '"': case '-': case 't': case 'f': case 'n':
        return true;
    default:
        return isDigit(byte);
    }
}

} // namespace

KaironReplyStart::Verdict KaironReplyStart::read(const char* bytes, std::size_t size)
{
    while (read_ < size && (verdict_ == Verdict::blank || verdict_ == Verdict::undecided))
        step(bytes[read_++]);
    return verdict_;
}

void KaironReplyStart::step(char byte)
{
    if (comment_ != Comment::none) {
        stepComment(byte);
        return;
    }
    // Comes before the white space test, or "nu ll" would pass as null.
    if (phase_ == Phase::literal) {
        stepLiteral(byte);
        return;
    }
    if (isBlank(byte)) {
        // A blank ends the number; without this "1 2" would read on as 12.
        if (phase_ == Phase::number)
            phase_ = Phase::trailing;
        return;
    }
    // From here something has begun. The steps below change this only when a byte settles the
    // matter, so a finished "true" or "12" stays undecided.
    verdict_ = Verdict::undecided;
    if (byte == '/') {
        if (phase_ == Phase::number)
            phase_ = Phase::trailing;
        comment_ = Comment::slash;
        return;
    }
    stepValue(byte);
}

void KaironReplyStart::stepComment(char byte)
{
    switch (comment_) {
    case Comment::slash:
        if (byte == '*')
            comment_ = Comment::block;
        else if (byte == '/')
            comment_ = Comment::line;
        else
            verdict_ = Verdict::impossible;
        return;
    case Comment::block:
        if (byte == '*')
            comment_ = Comment::blockStar;
        return;
    case Comment::blockStar:
        comment_ = byte == '/' ? Comment::none : byte == '*' ? Comment::blockStar : Comment::block;
        break;
    case Comment::line:
        // Either line ending closes the comment; in a CR LF pair the LF is then skipped as white
        // space.
        if (byte == '\n' || byte == '\r')
            comment_ = Comment::none;
        break;
    case Comment::none:
        return;
    }
    // A whole comment before the value leaves nothing begun.
    if (comment_ == Comment::none && phase_ == Phase::lead)
        verdict_ = Verdict::blank;
}

void KaironReplyStart::stepValue(char byte)
{
    switch (phase_) {
    case Phase::lead:
        startValue(byte);
        return;
    case Phase::afterBrace:
        verdict_ = byte == '"' || byte == '}' ? Verdict::possible : Verdict::impossible;
        return;
    case Phase::afterBracket:
        verdict_ = byte == ']' || opensValue(byte) ? Verdict::possible : Verdict::impossible;
        return;
    case Phase::literal:
        stepLiteral(byte);
        return;
    case Phase::number:
        // Checks which characters occur, not their order: "1-2" stays undecided.
        if (!isDigit(byte) && byte != '.' && byte != 'e' && byte != 'E' && byte != '+' && byte != '-')
            verdict_ = Verdict::impossible;
        return;
    case Phase::trailing:
        verdict_ = Verdict::impossible;
        return;
    }
}

// Every byte, white space too, must be the literal's next letter.
void KaironReplyStart::stepLiteral(char byte)
{
    // For "null" the rest is "ull": each match moves the pointer on, and the second l reaches the
    // terminator and ends the literal.
    if (byte != *literalRest_)
        verdict_ = Verdict::impossible;
    else if (*++literalRest_ == '\0')
        phase_ = Phase::trailing;
}

void KaironReplyStart::startValue(char byte)
{
    switch (byte) {
    case '{':
        phase_ = Phase::afterBrace;
        return;
    case '[':
        phase_ = Phase::afterBracket;
        return;
    case '"':
        verdict_ = Verdict::possible;
        return;
    case 't':
        literalRest_ = "rue";
        break;
    case 'f':
        literalRest_ = "alse";
        break;
    case 'n':
        literalRest_ = "ull";
        break;
    default:
        if (byte == '-' || isDigit(byte))
            phase_ = Phase::number;
        else
            verdict_ = Verdict::impossible;
        return;
    }
    phase_ = Phase::literal;
}

} // namespace vemo::robot_platforms::detail
