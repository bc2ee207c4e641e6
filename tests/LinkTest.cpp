// The link module's pieces that need no calculator: names, received variables, error texts and
// the libraries' log.
#include "CableKind.h"
#include "CalcFile.h"
#include "CalculatorLink.h"
#include "CalculatorModel.h"
#include "LinkLog.h"
#include "ReceivedVariable.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <glib.h>
#include <gtest/gtest.h>

#include <ticalcs.h>

// Each kind's name must turn back into that same kind, and each kind must have a non-empty label
// for people to read.
TEST(CableKindTest, EveryKindGoesByOneNameBothWays) {
    std::vector<std::string_view> names;
    for (CableKind kind : allCableKinds()) {
        names.push_back(cableKindName(kind));
        EXPECT_EQ(cableKindFromName(cableKindName(kind)), kind);
        EXPECT_FALSE(cableKindLabel(kind).empty());
    }
    // The names come in the order allCableKinds gives them, so this list pins both the spellings
    // and that order.
    EXPECT_EQ(names, (std::vector<std::string_view>{"usb", "silverlink", "directlink", "graylink",
                                                    "blacklink", "tiemu"}));
    // Lookup takes only the exact lowercase spelling: it does no case folding and no trimming, and
    // the empty name finds nothing.
    for (const char* wrong : {"", "USB", "SilverLink", "serial", "tiemu "}) {
        EXPECT_FALSE(cableKindFromName(wrong).has_value()) << wrong;
    }
}

// Only three names are models: "ti92" and "ti83" are refused, as are wrong case and a trailing
// space. Ti92Plus and V200 map to one target model, while Ti89 has its own.
TEST(CalculatorModelTest, NamesAndFileFamilies) {
    EXPECT_EQ(calculatorModelFromName("ti89"), CalculatorModel::Ti89);
    EXPECT_EQ(calculatorModelFromName("ti92p"), CalculatorModel::Ti92Plus);
    EXPECT_EQ(calculatorModelFromName("v200"), CalculatorModel::V200);
    for (const char* wrong : {"", "ti92", "TI89", "v200 ", "ti83"}) {
        EXPECT_FALSE(calculatorModelFromName(wrong).has_value()) << wrong;
    }
    EXPECT_EQ(targetModelOf(CalculatorModel::Ti89), TargetModel::Ti89);
    EXPECT_EQ(targetModelOf(CalculatorModel::Ti92Plus), TargetModel::Ti92PlusV200);
    EXPECT_EQ(targetModelOf(CalculatorModel::V200), TargetModel::Ti92PlusV200);
}

TEST(CalculatorLinkTest, TakesTheModelFromTheFile) {
    // The model comes from the file's content: a .9xy file yields Ti92Plus here, and below, a text
    // file named .89y is refused.
    EXPECT_EQ(*CalculatorLink::modelOfFile(KSICONS_TEST_DATA "/games.89y"), CalculatorModel::Ti89);
    EXPECT_EQ(*CalculatorLink::modelOfFile(KSICONS_TEST_DATA "/mixed.9xy"),
              CalculatorModel::Ti92Plus);
    QTemporaryDir dir;
    const QString text = dir.filePath("notes.89y");
    testfiles::write(text, "not a calculator file");
    // A file with a calculator extension but no calculator content, and a file that does not
    // exist, must both fail, with the path inside the error text so the user can tell which file
    // it was.
    for (const std::string& path :
         {text.toStdString(), dir.filePath("missing.89y").toStdString()}) {
        const Result<CalculatorModel> model = CalculatorLink::modelOfFile(path);
        ASSERT_FALSE(model.ok()) << path;
        EXPECT_NE(model.error().find(path), std::string::npos) << model.error();
    }
}

// The libraries' texts come on several lines; the user gets one.
TEST(CalculatorLinkTest, LibraryErrorsReadOnOneLine) {
    // ERROR_ABORT comes from the libraries' headers, 5 is a small code and 12345678 is one the
    // expectation below treats as unknown; each must come out as a single line with no trailing
    // space and no doubled spaces.
    for (int code : {ERROR_ABORT, 5, 12345678}) {
        const std::string text = CalculatorLink::libraryError(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_NE(text.back(), ' ') << text;
        EXPECT_EQ(text.find("  "), std::string::npos) << text;
    }
    // An unknown code gets a fallback text that names the number.
    EXPECT_EQ(CalculatorLink::libraryError(12345678), "link error 12345678");
}

TEST(LinkLogTest, LibraryMessagesReachTheSinkNotTheTerminal) {
    // install comes before the sink is set, and stderr is captured before any message, so anything
    // reaching the terminal would show up in the captured text.
    LinkLog::install();
    std::vector<std::string> seen;
    LinkLog::setSink([&](std::string_view domain, std::string_view message) {
        seen.push_back(std::string(domain) + ": " + std::string(message));
    });
    testing::internal::CaptureStderr();
    // Critical, warning and info messages from three of the libraries all go to the sink, each
    // prefixed with its domain.
    g_log("ticables", G_LOG_LEVEL_CRITICAL, "cable %d lost", 1);
    g_log("ticalcs", G_LOG_LEVEL_WARNING, "calculator busy");
    g_log("tifiles", G_LOG_LEVEL_INFO, "reading");
    // With the sink cleared, a message is dropped: it reaches neither seen nor the captured
    // stderr.
    LinkLog::setSink(nullptr);
    g_log("ticonv", G_LOG_LEVEL_CRITICAL, "dropped");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"ticables: cable 1 lost", "ticalcs: calculator busy",
                                              "tifiles: reading"}));
}

namespace {

// One parameter row holds a model and the extension of its files; Ti92Plus and V200 both use .9xy.
struct ReceivedCase {
    CalculatorModel model;
    const char* extension;
};

class ReceivedVariableTest : public testing::TestWithParam<ReceivedCase> {
protected:
    // Each test gets a fresh temporary folder, which is removed along with the fixture.
    QTemporaryDir dir;
};

} // namespace

// What the calculator sends back becomes the very file "Create!" writes: our type, our comment.
TEST_P(ReceivedVariableTest, WritesTheFileTheConverterWrites) {
    // This is the content to wrap; the test only compares the two written files and never looks
    // inside it.
    const std::vector<std::uint8_t> content{'k', 'v', 'r', 'm', 0, 0, 0xF8, 0, 0x12};
    // Two tag lengths are tried, and each must give identical files.
    for (const char* tag : {"icon", "x"}) {
        const std::string made = dir.filePath(QString("made") + GetParam().extension).toStdString();
        const std::string back = dir.filePath(QString("back") + GetParam().extension).toStdString();
        const CalcFile file =
            CalcFile::wrap(targetModelOf(GetParam().model), "ksicons", tag, content);
        ASSERT_TRUE(file.write(made, fileio::Existing::Replace).ok());
        // ReceivedVariable::write gets the very data the wrapped file holds, and its output must
        // match the file CalcFile wrote, byte for byte.
        const Status written =
            ReceivedVariable::write(back, GetParam().model, "ksicons", file.data);
        ASSERT_TRUE(written.ok()) << written.error();
        EXPECT_EQ(testfiles::read(QString::fromStdString(back)),
                  testfiles::read(QString::fromStdString(made)))
            << tag;
    }
}

TEST_P(ReceivedVariableTest, RefusesWhatIsNotADatabaseVariable) {
    const std::vector<std::uint8_t> good =
        CalcFile::wrap(TargetModel::Ti89, "ksicons", "icon", std::vector<std::uint8_t>{1, 2, 3})
            .data;
    // Copies the accepted variable and applies one change, so each case differs from good in one
    // place only.
    auto changed = [&](auto change) {
        std::vector<std::uint8_t> data = good;
        change(data);
        return data;
    };
    // Every case must be refused as NotADatabase: empty data, no F8 byte, a different last byte, a
    // size word that no longer agrees, a missing 00 on either side of the tag, or an
    // eight-character tag, even though CalcFile::wrap builds it.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> wrong{
        {"empty", {}},
        {"no F8", {0x00, 0x03, 0x00, 0x41, 0x00}},
        {"another type's end", changed([](auto& d) { d.back() = 0xF9; })},
        {"size word off", changed([](auto& d) { d[1] += 1; })},
        {"no 00 after the tag", changed([](auto& d) { d[d.size() - 2] = 'x'; })},
        {"no 00 before the tag", {0x00, 0x05, 'i', 'c', 'o', 0x00, 0xF8}},
        {"tag of 8 characters",
         CalcFile::wrap(TargetModel::Ti89, "ksicons", "long tag", std::vector<std::uint8_t>{1, 2})
             .data},
    };
    // One path serves all cases; since none may succeed, the check that no file exists there holds
    // for each case in turn.
    const std::string path = dir.filePath(QString("out") + GetParam().extension).toStdString();
    for (const auto& [label, data] : wrong) {
        const Status written = ReceivedVariable::write(path, GetParam().model, "ksicons", data);
        EXPECT_FALSE(written.ok()) << label;
        EXPECT_EQ(written.kind(), FailureKind::NotADatabase) << label;
        // A refused variable leaves no file behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << label;
    }
}

// Each model runs both tests, and each instance is named by calculatorModelName.
INSTANTIATE_TEST_SUITE_P(Models, ReceivedVariableTest,
                         testing::Values(ReceivedCase{CalculatorModel::Ti89, ".89y"},
                                         ReceivedCase{CalculatorModel::Ti92Plus, ".9xy"},
                                         ReceivedCase{CalculatorModel::V200, ".9xy"}),
                         [](const auto& row) {
                             return std::string(calculatorModelName(row.param.model));
                         });
