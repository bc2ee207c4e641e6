#pragma once

#include "CableKind.h"
#include "CalculatorLink.h"

#include <QStringList>
#include <QTextStream>

#include <memory>

// What send and receive share: the cable options, opening the link, the progress bar and
// Ctrl-C.
class LinkCommand {
public:
    struct CableOptions {
        CableKind kind = CableKind::Usb;
        int port = 0; // 0: the usual one for the kind
    };

    enum class Taken { Yes, No, Bad };
    // Takes --cable KIND or --port N at arguments[i], moving i past the value. An option that
    // needs a value refuses a missing one and one that looks like an option.
    static Taken takeCableOption(const QStringList& arguments, qsizetype& i, CableOptions& options);

    // The value after arguments[i] for an option that needs one; false when there is none or it
    // is another option.
    static bool takeValue(const QStringList& arguments, qsizetype& i, QString& value);

    // Opens the cable and waits for the calculator; nullptr, with a line on err, when it cannot.
    static std::unique_ptr<CalculatorLink> connect(const CableOptions& options,
                                                   CalculatorModel model, QTextStream& err);

    // Shows a progress bar on err while the link transfers, when err is a terminal, and lets
    // Ctrl-C cancel the transfer. One at a time.
    class Session {
    public:
        Session(CalculatorLink& link, QTextStream& err);
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        void label(const QString& text) { label_ = text; }
        void endLine();

    private:
        CalculatorLink& link_;
        QTextStream& err_;
        QString label_;
        bool terminal_;
        bool drawn_ = false;
    };
};
