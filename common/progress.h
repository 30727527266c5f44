#pragma once

namespace korvel {

// The progress window as the perspective passes drive it: a bar with a range and a position,
// shown while the views are built and closed afterwards.
class Progress {
public:
    virtual ~Progress() = default;

    virtual void set_minimum(int minimum) = 0;
    virtual void set_maximum(int maximum) = 0;
    virtual void set_position(int position) = 0;
    virtual int position() const = 0;
    virtual void show() = 0;
    virtual void close() = 0;
};

}  // namespace korvel
