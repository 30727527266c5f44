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

// A bar nobody sees: for running the commands where nothing shows their progress.
class NoProgress : public Progress {
public:
    void set_minimum(int) override {}
    void set_maximum(int) override {}
    void set_position(int position) override { position_ = position; }
    int position() const override { return position_; }
    void show() override {}
    void close() override {}

private:
    int position_ = 0;
};

}  // namespace korvel
