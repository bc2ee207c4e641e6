#include "ListCommand.h"

#include "CalcCharset.h"
#include "Cli.h"

int ListCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    PayloadReadResult icons;
    if (!Cli::readIcons(arguments[0], err, icons)) {
        return Cli::kFailed;
    }
    int number = 0;
    for (const PayloadRecord& r : icons.records) {
        out << ++number << '\t' << CalcCharset::toText(r.name) << '\t'
            << CalcCharset::toText(r.comment) << '\t' << r.recordSize << '\n';
    }
    return Cli::kOk;
}
