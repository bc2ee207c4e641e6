/*
 * Runs the list command, which reads one calculator file and prints one line per icon record. run
 * parses the single FILE operand, reads the icons with readIcons and prints number, name, comment
 * and record size, separated by tabs. Names and comments pass through escaped, so that no control
 * character inside them can split a line or add a field.
 */
#include "ListCommand.h"

#include "CalcCharset.h"
#include "Cli.h"
#include "QtStrings.h"

Result<IconFile> ListCommand::readIcons(const QString& path) {
    Result<IconFile> file = IconFileReader::read(path);
    if (!file) {
        // The reader's error does not name the file, so the path and a space go in front of it.
        return failure(toStdString(path) + ' ' + file.error());
    }
    return file;
}

QString ListCommand::escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // The backslash is doubled before anything else is escaped, so an escape in the output can
        // always be told apart from a literal "\t" in a name.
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
            // Any other C0 control character, and DEL, becomes \x followed by two lowercase hex
            // digits: 0x1B gives "\x1b". Characters above DEL pass through unchanged.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    return out;
}

const CommandLine::Definition& ListCommand::definition() {
    static const CommandLine::Definition list{
        QStringLiteral("list"),
        QStringLiteral("FILE"),
        QStringLiteral("prints number, name, comment and record size of every icon, "
                       "tab-separated;\nbackslash, tab, line feed, carriage return and other "
                       "control characters\nin names and comments show as \\\\, \\t, "
                       "\\n, \\r and \\xHH"),
        {},
        1,
        1,
        {{QStringLiteral("FILE"), CommandLine::Files::Calculator}}};
    return list;
}

int ListCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line(definition());
    if (!line.parse(arguments)) {
        return Cli::kUsage;
    }
    const Result<IconFile> icons = ListCommand::readIcons(line.operands()[0]);
    if (!icons) {
        err << Cli::kPrefix << toQString(icons.error()) << '\n';
        return Cli::kFailed;
    }
    // Numbering counts from 1 in file order, so the third record prints "3".
    int number = 0;
    for (const PayloadRecord& r : icons->records) {
        out << ++number << '\t' << escaped(CalcCharset::toText(r.name)) << '\t'
            << escaped(CalcCharset::toText(r.comment)) << '\t' << r.recordSize << '\n';
    }
    return Cli::kOk;
}
