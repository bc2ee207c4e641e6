// The floor of a transfer over TiEmu's virtual cable: what any program on libticalcs does to send
// a calculator file or receive a variable, and nothing more (no checks of the file or the names,
// no readiness ask, no wait for stale bytes, a plain libtifiles write). bench/link.sh times
// `ksicons send`, `ksicons receive` and `ksicons programs` against it.
//
//   bare_link send FILE
//   bare_link receive ti89|ti92p|v200 NAME OUT
//   bare_link list ti89|ti92p|v200      (reads the directory, prints nothing)
//
// Exit status 0 when the calculator acknowledged the transfer, 1 otherwise.
#include <glib.h>
#include <ticalcs.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr unsigned kTimeout = 100; // tenths of a second, as the companion's transfers wait
constexpr std::uint8_t kOtherType = 0x1C;

// The libraries log every packet through glib; a program of its own drops that, as ksicons does.
void dropLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

int usage() {
    std::fputs("usage: bare_link send FILE\n"
               "       bare_link receive ti89|ti92p|v200 NAME OUT\n"
               "       bare_link list ti89|ti92p|v200\n",
               stderr);
    return 2;
}

int report(const char* what, int code) {
    if (code != 0) {
        std::fprintf(stderr, "bare_link: %s failed (libticalcs error %d)\n", what, code);
        return 1;
    }
    return 0;
}

// The Voyage 200 is spoken to as a TI-92 Plus, as the companion does.
CalcModel modelNamed(std::string_view name) {
    if (name == "ti89") {
        return CALC_TI89;
    }
    if (name == "ti92p" || name == "v200") {
        return CALC_TI92P;
    }
    return CALC_NONE;
}

struct Link {
    CableHandle* cable = nullptr;
    CalcHandle* calc = nullptr;

    explicit Link(CalcModel model) {
        cable = ticables_handle_new(CABLE_TIE, PORT_1);
        ticables_options_set_timeout(cable, kTimeout);
        calc = ticalcs_handle_new(model);
    }
    ~Link() {
        ticalcs_cable_detach(calc);
        ticalcs_handle_del(calc);
        ticables_handle_del(cable);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
};

int send(const char* path) {
    FileContent* content = tifiles_content_create_regular(CALC_NONE);
    if (tifiles_file_read_regular(path, content) != 0) {
        std::fprintf(stderr, "bare_link: cannot read %s\n", path);
        return 1;
    }
    const CalcModel model = content->model == CALC_V200 ? CALC_TI92P : content->model;
    Link link(model);
    int code = ticalcs_cable_attach(link.calc, link.cable);
    if (code == 0) {
        code = ticalcs_calc_send_var(link.calc, MODE_NORMAL, content);
    }
    tifiles_content_delete_regular(content);
    return report("send", code);
}

int receive(CalcModel model, const char* name, const char* path) {
    Link link(model);
    if (const int code = ticalcs_cable_attach(link.calc, link.cable); code != 0) {
        return report("opening the cable", code);
    }
    VarRequest request{};
    std::snprintf(request.folder, sizeof request.folder, "%s", "main");
    std::snprintf(request.name, sizeof request.name, "%s", name);
    request.type = kOtherType;
    FileContent* content = tifiles_content_create_regular(model);
    int code = ticalcs_calc_recv_var(link.calc, MODE_NORMAL, content, &request);
    if (code == 0) {
        code = tifiles_file_write_regular(path, content, nullptr);
    }
    tifiles_content_delete_regular(content);
    return report("receive", code);
}

int list(CalcModel model) {
    Link link(model);
    if (const int code = ticalcs_cable_attach(link.calc, link.cable); code != 0) {
        return report("opening the cable", code);
    }
    GNode* vars = nullptr;
    GNode* apps = nullptr;
    const int code = ticalcs_calc_get_dirlist(link.calc, &vars, &apps);
    // Freed as the companion frees them: the folders' own entries are not the library's.
    for (GNode* folder = vars ? g_node_first_child(vars) : nullptr; folder != nullptr;
         folder = g_node_next_sibling(folder)) {
        tifiles_ve_delete(static_cast<VarEntry*>(folder->data));
        folder->data = nullptr;
    }
    if (vars != nullptr) {
        ticalcs_dirlist_destroy(&vars);
    }
    if (apps != nullptr) {
        ticalcs_dirlist_destroy(&apps);
    }
    return report("list", code);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (!(command == "send" && argc == 3) && !(command == "receive" && argc == 5) &&
        !(command == "list" && argc == 3)) {
        return usage();
    }
    for (const char* domain : {"ticables", "ticalcs", "tifiles", "ticonv"}) {
        g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), dropLog, nullptr);
    }
    ticables_library_init();
    tifiles_library_init();
    ticalcs_library_init();
    if (command == "send") {
        return send(argv[2]);
    }
    const CalcModel model = modelNamed(argv[2]);
    if (model == CALC_NONE) {
        return usage();
    }
    if (command == "list") {
        return list(model);
    }
    return receive(model, argv[3], argv[4]);
}
