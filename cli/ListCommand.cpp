#include "ListCommand.h"

#include "CalcCharset.h"
#include "Cli.h"

QString ListCommand::escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    return out;
}

int ListCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const std::optional<IconFile> icons = Cli::readIcons(arguments[0], err);
    if (!icons) {
        return Cli::kFailed;
    }
    int number = 0;
    for (const PayloadRecord& r : icons->records) {
        out << ++number << '\t' << escaped(CalcCharset::toText(r.name)) << '\t'
            << escaped(CalcCharset::toText(r.comment)) << '\t' << r.recordSize << '\n';
    }
    return Cli::kOk;
}
