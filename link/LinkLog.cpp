/*
 * Sends what the link libraries log through glib to one process-wide sink: install registers
 * handle once for their four domains, setSink replaces the sink, and both take the same mutex, so
 * a sink is never replaced while a message is being delivered to it.
 */
#include "LinkLog.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LinkLog::Sink& sink() {
    static LinkLog::Sink s;
    return s;
}

void handle(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
    const std::string_view d = domain ? domain : "";
    const std::string_view m = message ? message : "";
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(d, m);
    } else if (std::getenv("KSICONS_LINK_LOG") != nullptr) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(d.size()), d.data(),
                     static_cast<int>(m.size()), m.data());
    }
}

} // namespace

void LinkLog::install() {
    // A static initialised by a lambda registers the handlers only on the first call, even when
    // several threads call at once.
    static const bool once = [] {
        const auto levels =
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
        for (const char* domain : {"ticables", "ticalcs", "tifiles", "ticonv"}) {
            g_log_set_handler(domain, levels, handle, nullptr);
        }
        return true;
    }();
    (void)once;
}

void LinkLog::setSink(Sink s) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}
