#pragma once

#include <functional>
#include <string_view>

// The link libraries report through glib's g_log, which prints to the terminal by default. Their
// messages come here instead: dropped unless a sink is set, or unless KSICONS_LINK_LOG is set in
// the environment (then they go to standard error, for a user chasing a cable problem).
class LinkLog {
public:
    using Sink = std::function<void(std::string_view domain, std::string_view message)>;

    // Takes over the libraries' log domains; calling it again does nothing.
    static void install();

    // Receives every message from here on, on the thread that logged it; an empty sink drops them.
    static void setSink(Sink sink);
};
