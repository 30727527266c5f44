/*
 * Draws progress as one terminal line, redrawn in place after a carriage return while shown, and
 * ended with a newline on close.
 */
#include "cli/terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "common/text.h"

namespace korvel {

namespace {

constexpr int bar_width = 30;

}  // namespace

void TerminalProgress::set_position(int position)
{
    position_ = position;
    // Before show() only the position is kept, so passes can read it back without anything being
    // drawn.
    if (shown_)
        draw();
}

void TerminalProgress::show()
{
    shown_ = true;
    draw();
}

void TerminalProgress::close()
{
    if (shown_ && terminal_) {
        std::fputc('\n', terminal_);
        std::fflush(terminal_);
    }
    shown_ = false;
}

void TerminalProgress::draw() const
{
    if (!terminal_)
        return;
    // Wide arithmetic: the range of a bar may span the whole of int.
    const std::int64_t span = std::int64_t(maximum_) - minimum_;
    // The position is measured from the minimum and clamped into 0..span. With minimum 0, maximum
    // 12 and position 3, done is 3, and filled is 3 * 30 / 12 = 7 of 30 marks.
    const std::int64_t done =
        std::clamp<std::int64_t>(std::int64_t(position_) - minimum_, 0, std::max<std::int64_t>(span, 0));
    // An empty or inverted range draws a full bar instead of dividing by zero.
    const int filled = span > 0 ? int(done * bar_width / span) : bar_width;
    const QString line = QStringLiteral("\r%1: [%2%3] %4")
                             .arg(caption_, QString(filled, u'#'), QString(bar_width - filled, u'.'),
                                  Text::tr("вид %1 из %2").arg(position_).arg(maximum_));
    std::fputs(line.toUtf8().constData(), terminal_);
    std::fflush(terminal_);
}

std::FILE* standard_error_terminal()
{
    return ::isatty(STDERR_FILENO) ? stderr : nullptr;
}

}  // namespace korvel
