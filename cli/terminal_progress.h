#pragma once

#include <QString>

#include <cstdio>

#include "common/progress.h"

namespace korvel {

// The progress window drawn as one line of text that rewrites itself: the command's caption, a
// bar and "вид N из M" in the language of the texts. The line is finished when the window would
// close, so that the last state of every pass stays on the screen above what follows. With no
// terminal it draws nothing but still keeps the range and the position, which the passes read
// back.
class TerminalProgress : public Progress {
public:
    explicit TerminalProgress(std::FILE* terminal) : terminal_(terminal) {}

    // The text in front of the bar: the caption of the command that runs.
    void set_caption(const QString& caption) { caption_ = caption; }

    void set_minimum(int minimum) override { minimum_ = minimum; }
    void set_maximum(int maximum) override { maximum_ = maximum; }
    void set_position(int position) override;
    int position() const override { return position_; }
    void show() override;
    void close() override;

private:
    void draw() const;

    std::FILE* terminal_;
    QString caption_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    bool shown_ = false;
};

// Standard error when it is a terminal; null when it goes to a file or a pipe, where a line
// rewritten in place would only be noise.
std::FILE* standard_error_terminal();

}  // namespace korvel
