#include "Cli.h"
#include "ListCommand.h"
#include "Payload.h"
#include "TestFiles.h"
#include "Version.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class CliTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString out;
    QString err;

    int run(const QStringList& arguments) {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int status = Cli::run(arguments, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return status;
    }

    QString at(const QString& name) const { return dir.filePath(name); }

    QString picture(const QString& name, std::vector<std::pair<int, int>> black) {
        return testfiles::picture(at(name), black);
    }
};

} // namespace

TEST_F(CliTest, CreatesFromManifestPicturesAndCalculatorFilesInThatOrder) {
    picture("diag.png", {{0, 0}, {1, 1}});
    QDir(dir.path()).mkdir("sub");
    picture("sub/dot.png", {{5, 5}});
    picture("averylongname.bmp", {{21, 21}});
    testfiles::write(at("sub/icons.txt"), "../diag.png\tdiagonal\tA line\n\ndot.png\tdot9012345\t" +
                                              QByteArray(40, 'c') + "\n");
    IconDatabase other;
    other.addEntry("merged", std::string(30, 'm'), "");
    const auto payload = writePayload(other, {IconBitmap{}});
    ASSERT_TRUE(testfiles::calcFile(at("other.9xy"), TargetModel::Ti92PlusV200, payload));

    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("out.89y"), "--manifest",
                   at("sub/icons.txt"), at("averylongname.bmp"), at("other.9xy")}),
              0)
        << err.toStdString();
    ASSERT_EQ(run({"list", at("out.89y")}), 0);
    EXPECT_EQ(out, QString("1\tdiagonal\tA line\t78\n"
                           "2\tdot90123\t%1\t92\n"
                           "3\taverylon\t\t72\n"
                           "4\tmerged\t%2\t102\n")
                       .arg(QString(20, 'c'), QString(30, 'm')));
    const std::optional<CalcFile> contents = testfiles::readCalcFile(at("out.89y"));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->model, TargetModel::Ti89);
    EXPECT_EQ(contents->varName, "ksicons");
}

TEST_F(CliTest, RefusesWhatItCannotWriteAndLeavesTheOutputAlone) {
    picture("ok.png", {});
    testfiles::write(at("notes.png"), "text");
    testfiles::write(at("existing.9xy"), "keep me");
    testfiles::write(at("bad.txt"), "ok.png\tn\tc\textra\n");
    // Each half fits in a calculator file; both together do not.
    std::vector<IconEntry> many(400, IconEntry{"n", "", "", 72});
    IconDatabase big;
    big.appendEntries(many);
    ASSERT_TRUE(testfiles::calcFile(at("big.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(big, std::vector<IconBitmap>(400))));

    struct Case {
        const char* label;
        QStringList arguments;
        int status;
        QString errorPart;
    };
    const std::vector<Case> cases = {
        {"existingOutput",
         {"create", "--model", "ti92p", "--output", at("existing.9xy"), at("ok.png")},
         1,
         "--force"},
        {"notAPicture",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), at("notes.png")},
         1,
         "notes.png is not a picture"},
        {"noIcons", {"create", "--model", "ti92p", "--output", at("o.9xy")}, 1, "no icons"},
        {"tooLarge",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), at("big.9xy"), at("big.9xy")},
         1,
         "65511"},
        {"badManifest",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), "--manifest", at("bad.txt")},
         1,
         "bad.txt:1"},
        {"listNoDatabase", {"list", at("notes.png")}, 1, "is not a valid database for Kestrane"},
        {"listMissing", {"list", at("missing.89y")}, 1, "cannot be opened"},
        {"extractNoDatabase", {"extract", at("notes.png"), at("x")}, 1, "is not a valid database"},
        {"noModel", {"create", "--output", at("o.9xy"), at("ok.png")}, 2, "usage:"},
        {"unknownModel", {"create", "--model", "ti83", "--output", at("o.9xy")}, 2, "usage:"},
        {"unknownOption",
         {"create", "--model", "ti89", "--output", at("o.9xy"), "--fast"},
         2,
         "usage:"},
        {"unknownCommand", {"convert", "x"}, 2, "usage:"},
        {"nothing", {}, 2, "usage:"},
        {"listTwoFiles", {"list", "a", "b"}, 2, "usage:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.label;
        EXPECT_TRUE(err.contains(c.errorPart)) << c.label << ": " << err.toStdString();
        if (c.status == 1) {
            EXPECT_EQ(err.count('\n'), 1) << c.label;
        }
        EXPECT_TRUE(out.isEmpty()) << c.label;
    }
    EXPECT_EQ(testfiles::read(at("existing.9xy")), "keep me");
    EXPECT_FALSE(QFileInfo::exists(at("o.9xy")));

    EXPECT_EQ(run({"create", "--model", "ti92p", "--output", at("existing.9xy"), "--force",
                   at("ok.png")}),
              0);
    EXPECT_EQ(testfiles::read(at("existing.9xy")).mid(88, 4), "kvrm");
}

TEST_F(CliTest, HelpAndVersion) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(out.startsWith("usage: ksicons list FILE"));
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out, "ksicons " KSICONS_VERSION "\n");
}

// The programs themselves: create, list, extract, and create again from what was extracted.
TEST_F(CliTest, RoundTripThroughTheExecutableGivesTheSameBytes) {
    auto ksicons = [&](const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.start(QStringLiteral(KSICONS_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        if (output) {
            *output = process.readAllStandardOutput();
        }
        return process.exitCode();
    };
    picture("a.png", {{0, 0}, {21, 0}});
    picture("b.png", {{10, 10}});
    testfiles::write(at("m.txt"), "a.png\talpha\tfirst icon\nb.png\t\xce\xb2\xc3\xa9ta\t\n");
    ASSERT_EQ(ksicons({"create", "--model", "ti92p", "--output", at("one.9xy"), "--manifest",
                       at("m.txt")}),
              0);
    QByteArray listing;
    ASSERT_EQ(ksicons({"list", at("one.9xy")}, &listing), 0);
    EXPECT_EQ(listing, "1\talpha\tfirst icon\t82\n2\t\xce\xb2\xc3\xa9ta\t\t72\n");
    ASSERT_EQ(ksicons({"extract", at("one.9xy"), at("pictures")}), 0);
    EXPECT_EQ(QDir(at("pictures")).entryList(QDir::Files), (QStringList{"1.bmp", "2.bmp"}));

    QByteArray manifest;
    for (const QByteArray& line : listing.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4) {
            manifest += "pictures/" + fields[0] + ".bmp\t" + fields[1] + '\t' + fields[2] + '\n';
        }
    }
    testfiles::write(at("again.txt"), manifest);
    ASSERT_EQ(ksicons({"create", "--model", "ti92p", "--output", at("two.9xy"), "--manifest",
                       at("again.txt")}),
              0);
    EXPECT_EQ(testfiles::read(at("two.9xy")), testfiles::read(at("one.9xy")));
    // The same bytes the converter makes from the same payload.
    const QByteArray one = testfiles::read(at("one.9xy"));
    testfiles::write(at("temp.bdd"), one.mid(88, one.size() - 88 - 9));
    QProcess converter;
    converter.setWorkingDirectory(dir.path());
    converter.start(QStringLiteral(KSICONS_CONVERTER), {"-92", "icon", "temp.bdd", "ksicons"});
    ASSERT_TRUE(converter.waitForFinished(30000));
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), one);
}

// A full disk used to replace the user's file with an empty one and report success.
TEST_F(CliTest, AFullDiskFailsAndKeepsTheFilesThatWereThere) {
    for (int i = 0; i < 300; ++i) {
        picture(QStringLiteral("p%1.png").arg(i), {{i % 22, i / 22}});
    }
    QByteArray manifest;
    for (int i = 0; i < 300; ++i) {
        manifest += "p" + QByteArray::number(i) + ".png\tn" + QByteArray::number(i) + "\t\n";
    }
    testfiles::write(at("m.txt"), manifest);
    testfiles::write(at("mine.9xy"), "the user's database");
    const testfiles::ProcessRun create =
        testfiles::runProgram(QStringLiteral(KSICONS_CLI),
                              {"create", "--model", "ti92p", "--force", "--output", at("mine.9xy"),
                               "--manifest", at("m.txt")},
                              dir.path(), 8192);
    EXPECT_EQ(create.exitCode, 1) << create.err.toStdString();
    EXPECT_TRUE(create.err.startsWith("ksicons: cannot write")) << create.err.toStdString();
    EXPECT_EQ(testfiles::read(at("mine.9xy")), "the user's database");

    ASSERT_EQ(
        run({"create", "--model", "ti92p", "--output", at("big.9xy"), "--manifest", at("m.txt")}),
        0);
    const testfiles::ProcessRun extract = testfiles::runProgram(
        QStringLiteral(KSICONS_CLI), {"extract", at("big.9xy"), at("out")}, dir.path(), 100);
    EXPECT_EQ(extract.exitCode, 1) << extract.err.toStdString();
    EXPECT_TRUE(extract.err.startsWith("ksicons: cannot write")) << extract.err.toStdString();
    for (const QFileInfo& file : QDir(at("out")).entryInfoList(QDir::Files)) {
        EXPECT_GT(file.size(), 0) << "no empty picture left: " << file.fileName().toStdString();
    }
}

TEST_F(CliTest, ExtractNeverOverwritesWithoutForceNorWritesThroughASymlink) {
    picture("a.png", {{0, 0}});
    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("one.89y"), at("a.png")}), 0);
    QDir(dir.path()).mkdir("out");
    testfiles::write(at("victim.txt"), "not yours");
    ASSERT_TRUE(QFile::link(at("victim.txt"), at("out/1.bmp")));

    EXPECT_EQ(run({"extract", at("one.89y"), at("out")}), 1);
    EXPECT_TRUE(err.contains("1.bmp exists; --force replaces it")) << err.toStdString();
    EXPECT_EQ(testfiles::read(at("victim.txt")), "not yours");

    EXPECT_EQ(run({"extract", "--force", at("one.89y"), at("out")}), 0) << err.toStdString();
    EXPECT_EQ(testfiles::read(at("victim.txt")), "not yours")
        << "the link was replaced, not followed";
    EXPECT_FALSE(QFileInfo(at("out/1.bmp")).isSymLink());
    EXPECT_EQ(testfiles::read(at("out/1.bmp")).left(2), "BM");

    testfiles::write(at("out/1.bmp"), "older picture");
    EXPECT_EQ(run({"extract", at("one.89y"), at("out")}), 1);
    EXPECT_EQ(testfiles::read(at("out/1.bmp")), "older picture");
}

// FIFOs and devices used to block forever or fill memory.
TEST_F(CliTest, FifosAndDevicesAreRefusedAtOnce) {
    ASSERT_EQ(mkfifo(at("pipe.9xy").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(at("pipe.png").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(at("pipe.txt").toLocal8Bit().constData(), 0600), 0);
    picture("ok.png", {});
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"listFifo", {"list", at("pipe.9xy")}},
        {"listDevice", {"list", "/dev/zero"}},
        {"createFromFifo", {"create", "--model", "ti89", "--output", at("o.89y"), at("pipe.9xy")}},
        {"fifoPicture", {"create", "--model", "ti89", "--output", at("o.89y"), at("pipe.png")}},
        {"fifoManifest",
         {"create", "--model", "ti89", "--output", at("o.89y"), "--manifest", at("pipe.txt")}},
    };
    for (const auto& [label, arguments] : cases) {
        EXPECT_EQ(run(arguments), 1) << label;
        EXPECT_EQ(err.count('\n'), 1) << label << ": " << err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(at("o.89y")));
}

TEST_F(CliTest, AnOptionIsNeverTakenAsTheValueOfAnother) {
    picture("ok.png", {});
    EXPECT_EQ(run({"create", "--model", "ti89", "--output", "--force", at("ok.png")}), 2);
    EXPECT_FALSE(QFileInfo::exists("--force"));
    EXPECT_EQ(run({"create", "--model", "--output", at("o.89y"), at("ok.png")}), 2);
    EXPECT_EQ(run({"create", "--model", "ti89", "--output", at("o.89y"), "--manifest", "--force"}),
              2);
}

// Control characters in a name used to break the one-line-per-icon listing.
TEST_F(CliTest, ListKeepsOneLineOfFourFieldsPerIcon) {
    IconDatabase db;
    db.addEntry("a\tb", "line\nbreak\\", "");
    db.addEntry("c\rd", std::string("\x01\x1F", 2), "");
    ASSERT_TRUE(testfiles::calcFile(at("odd.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(db, {IconBitmap{}, IconBitmap{}})));
    ASSERT_EQ(run({"list", at("odd.9xy")}), 0) << err.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << out.toStdString();
    for (const QString& line : lines) {
        EXPECT_EQ(line.count('\t'), 3) << line.toStdString();
    }
    EXPECT_EQ(ListCommand::escaped("a\tb\\c\nd\x01"), "a\\tb\\\\c\\nd\\x01");
}

// A record padded after its comment, as other tools may write it, must come back whole.
TEST_F(CliTest, APaddedRecordMergesIntoASoundFile) {
    IconDatabase padded;
    padded.appendEntries({{"pad", "xyz", "", 78}, {"next", "second", "", 78}});
    IconBitmap dot{};
    dot[0] = 0x80;
    ASSERT_TRUE(testfiles::calcFile(at("padded.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(padded, {dot, IconBitmap{}})));
    ASSERT_EQ(run({"create", "--model", "ti92p", "--output", at("again.9xy"), at("padded.9xy")}), 0)
        << err.toStdString();
    ASSERT_EQ(run({"list", at("again.9xy")}), 0) << err.toStdString();
    EXPECT_EQ(out, "1\tpad\txyz\t78\n2\tnext\tsecond\t78\n");
    EXPECT_EQ(testfiles::read(at("again.9xy")), testfiles::read(at("padded.9xy")));
}
