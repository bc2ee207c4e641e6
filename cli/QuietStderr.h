#pragma once

// While it lives, what libraries write to standard error goes nowhere: libpng reports a broken
// picture there by itself ("libpng error: Read Error"), past Qt's message handler, before the
// companion can say the same in its one line.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1; // standard error as it was
};
