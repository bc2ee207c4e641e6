// The programs of the build tree as the dynamic loader sees them: their RUNPATH names no folder
// relative to where they are started, so a library planted in the current folder is never
// loaded; and each links only the libraries its part needs (the companion's module no link
// library, the companion no Qt Gui).
#include "Version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kBin = QStringLiteral(KSICONS_BIN_DIR);

struct Ran {
    int exitCode = -1; // -1 when it did not end normally
    QString out;
    QString err;
};

Ran run(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString dynamicSection(const QString& file) {
    return run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file}, {})
        .out;
}

// The entries of each RUNPATH or RPATH of an ELF file, empty ones kept.
QStringList searchPathEntries(const QString& file) {
    static const QRegularExpression path(QStringLiteral("\\((?:RUNPATH|RPATH)\\).*: \\[(.*)\\]"));
    QStringList entries;
    for (QRegularExpressionMatchIterator it = path.globalMatch(dynamicSection(file));
         it.hasNext();) {
        entries += it.next().captured(1).split(QLatin1Char(':'));
    }
    return entries;
}

QStringList neededLibraries(const QString& file) {
    static const QRegularExpression needed(QStringLiteral("\\(NEEDED\\).*: \\[(.*)\\]"));
    QStringList libraries;
    for (QRegularExpressionMatchIterator it = needed.globalMatch(dynamicSection(file));
         it.hasNext();) {
        libraries << it.next().captured(1);
    }
    return libraries;
}

bool isElf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f"
                                                                        "ELF");
}

// Every program, the module, and the tests and benchmarks beside them.
TEST(BuildTreeBinaries, SearchNoFolderRelativeToWhereTheyStart) {
    int checked = 0;
    for (QDirIterator it(kBin, QDir::Files); it.hasNext();) {
        const QString file = it.next();
        if (!isElf(file)) {
            continue;
        }
        ++checked;
        for (const QString& entry : searchPathEntries(file)) {
            EXPECT_TRUE(entry.startsWith(QLatin1Char('/')))
                << file.toStdString() << " searches \"" << entry.toStdString() << '"';
        }
    }
    EXPECT_GE(checked, 4) << "the programs and the module, at least";
}

struct Planted {
    const char* name;
    const char* program; // in the bin folder
    std::vector<const char*> arguments;
    const char* library; // the file name the planted library takes
    int exitCode;
    const char* said; // the start of what it writes, standard output then standard error
};

void PrintTo(const Planted& c, std::ostream* os) {
    *os << c.name;
}

class PlantedLibrary : public testing::TestWithParam<Planted> {};

// Started in a folder that holds a library of the name it needs, a program loads the system's.
TEST_P(PlantedLibrary, InTheCurrentFolderIsNeverLoaded) {
    const Planted& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(KSICONS_PLANTED_LIBRARY),
                            folder.filePath(QString::fromLatin1(c.library))));
    QStringList arguments;
    for (const char* argument : c.arguments) {
        arguments << QString::fromLatin1(argument);
    }
    const Ran ran =
        run(QDir(kBin).filePath(QString::fromLatin1(c.program)), arguments, folder.path());
    EXPECT_FALSE(ran.err.contains(QLatin1String("planted"))) << ran.err.toStdString();
    EXPECT_EQ(ran.exitCode, c.exitCode) << ran.err.toStdString();
    EXPECT_TRUE((ran.out + ran.err).startsWith(QLatin1String(c.said))) << ran.out.toStdString();
}

const Planted kPlanted[] = {
    {"Companion", "ksicons", {"--version"}, "libticables2.so.8", 0, "ksicons " KSICONS_VERSION},
    {"CompanionList",
     "ksicons",
     {"list", KSICONS_TEST_DATA "/games.89y"},
     "libQt6Core.so.6",
     0,
     "1\t"},
    // The usage loads the module of the commands on pictures, and with it Qt Svg.
    {"CompanionModule", "ksicons", {"--help"}, "libQt6Svg.so.6", 0, "usage: ksicons"},
    {"Wizard",
     "ksicons-wizard",
     {"--version"},
     "libQt6Widgets.so.6",
     0,
     "ksicons-wizard " KSICONS_VERSION},
    {"Converter", "ttbin2oth", {}, "libtifiles2.so.11", 1, "ttbin2oth: usage: "},
};

INSTANTIATE_TEST_SUITE_P(Programs, PlantedLibrary, testing::ValuesIn(kPlanted),
                         [](const auto& row) { return std::string(row.param.name); });

struct Linked {
    const char* name;
    const char* file;                   // in the bin folder
    std::vector<const char*> libraries; // that it must not need: prefixes of their names
};

void PrintTo(const Linked& c, std::ostream* os) {
    *os << c.name;
}

class NeededLibraries : public testing::TestWithParam<Linked> {};

TEST_P(NeededLibraries, AreOnlyThoseItsPartUses) {
    const Linked& c = GetParam();
    const QStringList needed = neededLibraries(QDir(kBin).filePath(QString::fromLatin1(c.file)));
    ASSERT_FALSE(needed.isEmpty());
    for (const char* library : c.libraries) {
        for (const QString& name : needed) {
            EXPECT_FALSE(name.startsWith(QLatin1String(library))) << name.toStdString();
        }
    }
}

const Linked kLinked[] = {
    // The commands on pictures: the link is the program's alone.
    {"PictureModule", "ksicons-pictures.so", {"libticalcs", "libticables", "libQt6Widgets"}},
    // Plain BMPs are read and written without Qt Gui, which the module of the image work loads.
    {"PlainPictures", "ksicons-pictures.so", {"libQt6Gui", "libQt6Svg"}},
    {"ImagesModule", "ksicons-images.so", {"libticalcs", "libticables", "libQt6Widgets"}},
    // send, receive and list start without Qt Gui, which the module loads when needed.
    {"Companion", "ksicons", {"libQt6Gui", "libQt6Svg", "libQt6Widgets"}},
    {"Converter", "ttbin2oth", {"libQt6", "libticalcs", "libticables"}},
    // Qt Gui names OpenGL's libraries, which the window never calls.
    {"Wizard", "ksicons-wizard", {"libOpenGL", "libGLX"}},
};

INSTANTIATE_TEST_SUITE_P(Programs, NeededLibraries, testing::ValuesIn(kLinked),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
