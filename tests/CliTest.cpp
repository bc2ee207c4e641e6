#include "Cli.h"
#include "Payload.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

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
