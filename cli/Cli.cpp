#include "Cli.h"

#include "CreateCommand.h"
#include "ExtractCommand.h"
#include "ListCommand.h"
#include "ReceiveCommand.h"
#include "SendCommand.h"
#include "Version.h"

const char* Cli::usage() {
    return "usage: ksicons list FILE\n"
           "       ksicons extract [--force] FILE DIR\n"
           "       ksicons create --model ti89|ti92p --output OUT [--force] [--manifest FILE] "
           "[INPUT ...]\n"
           "       ksicons send [--cable KIND] [--port N] FILE...\n"
           "       ksicons receive [--cable KIND] [--port N] --model ti89|ti92p|v200 "
           "[--folder F] [--force] NAME OUT\n"
           "       ksicons --help | --version\n";
}

std::optional<IconFile> Cli::readIcons(const QString& path, QTextStream& err) {
    Result<IconFile> file = IconFileReader::read(path);
    if (!file) {
        err << "ksicons: " << path << ' ' << QString::fromStdString(file.error()) << '\n';
        return std::nullopt;
    }
    return std::move(*file);
}

std::optional<QString> Cli::optionValue(const QStringList& arguments, qsizetype& i) {
    if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
        return std::nullopt;
    }
    return arguments[++i];
}

int Cli::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("--help") && rest.isEmpty()) {
        out << usage()
            << "\n"
               "list     prints number, name, comment and record size of every icon, "
               "tab-separated;\n"
               "         backslash, tab, line feed, carriage return and other control characters\n"
               "         in names and comments show as \\\\, \\t, \\n, \\r and \\xHH\n"
               "extract  writes every icon as DIR/1.bmp, DIR/2.bmp, ...; an existing file is\n"
               "         replaced only with --force, and never written through a symlink\n"
               "create   builds a calculator file from a manifest (picture, name and comment per\n"
               "         line, tab-separated), pictures and other calculator files\n"
               "send     sends calculator files to the calculator over a link cable\n"
               "receive  receives variable NAME (folder main unless --folder) into OUT\n"
               "\n"
               "KIND: usb (the first SilverLink or DirectLink found; the default), silverlink,\n"
               "      directlink, graylink, blacklink, tiemu. N: 1 to 4.\n";
        return kOk;
    }
    if (command == QLatin1String("--version") && rest.isEmpty()) {
        out << "ksicons " KSICONS_VERSION "\n";
        return kOk;
    }
    if (command == QLatin1String("list")) {
        return ListCommand::run(rest, out, err);
    }
    if (command == QLatin1String("extract")) {
        return ExtractCommand::run(rest, out, err);
    }
    if (command == QLatin1String("create")) {
        return CreateCommand::run(rest, out, err);
    }
    if (command == QLatin1String("send")) {
        return SendCommand::run(rest, out, err);
    }
    if (command == QLatin1String("receive")) {
        return ReceiveCommand::run(rest, out, err);
    }
    err << usage();
    return kUsage;
}
