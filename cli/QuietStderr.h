#pragma once

// While it lives, what libraries write to standard error goes nowhere: libpng reports a broken
// picture there by itself ("libpng error: Read Error"), past Qt's message handler, before the
// companion can say the same in its one line.
// What ends the program meanwhile still says so: a Qt fatal message or an uncaught exception
// brings standard error back before it is written, and a crash (an abort, a bad access) that
// said nothing gets a line of the companion's, before the program ends as it would have.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1; // standard error as it was; -1 when another one is quiet already
};
