#include "ListCommand.h"

#include "CalcCharset.h"
#include "CalculatorFile.h"
#include "Cli.h"

int ListCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const CalculatorFile::Result file = CalculatorFile::read(arguments[0]);
    if (const QString problem = CalculatorFile::problem(file); !problem.isEmpty()) {
        err << "ksicons: " << arguments[0] << ' ' << problem << '\n';
        return Cli::kFailed;
    }
    int number = 0;
    for (const PayloadRecord& r : file.payload.records) {
        out << ++number << '\t' << CalcCharset::toText(r.name) << '\t'
            << CalcCharset::toText(r.comment) << '\t' << r.recordSize << '\n';
    }
    return Cli::kOk;
}
