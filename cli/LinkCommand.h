#pragma once

#include "CableKind.h"
#include "CalculatorLink.h"
#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>
#include <thread>

// What send and receive share: the cable options, opening the link, the progress bar and
// Ctrl-C.
class LinkCommand {
public:
    struct CableOptions {
        CableKind kind = CableKind::Usb;
        int port = 0; // 0: the usual one for the kind
    };

    // --cable KIND and --port N, for a command's definition.
    static std::vector<QCommandLineOption> cableOptions();
    // What they take: the cable's kinds and the ports.
    static std::vector<CommandLine::Value> cableValues();
    // Their values as given to the command; empty when one is not a cable or port.
    static std::optional<CableOptions> cableOptionsOf(const CommandLine& line);

    // Opens the cable; nullptr, with a line on err, when it cannot.
    static std::unique_ptr<CalculatorLink> open(const CableOptions& options, CalculatorModel model,
                                                QTextStream& err);

    // Shows a progress bar on err while the link transfers, when err is a terminal, and lets
    // Ctrl-C cancel at any point, from the wait for the calculator to the last acknowledgement:
    // the link is told at once and the transfer ends as cancelled; where the library sits in a
    // wait that no cancel reaches, the program ends shortly after with the same message and
    // exit status. One at a time.
    class Session {
    public:
        Session(CalculatorLink& link, QTextStream& err);
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        void label(const QString& text) { label_ = text; }
        void endLine();

    private:
        void watchForInterrupt();

        CalculatorLink& link_;
        QTextStream& err_;
        QString label_;
        bool terminal_;
        bool drawn_ = false;
        std::thread watchdog_;
    };
};
