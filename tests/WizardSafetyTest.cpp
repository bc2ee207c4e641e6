// The wizard against an unlucky or hostile folder: a second wizard on the same folder, a
// converter left behind by a killed wizard, planted symlinks, FIFOs and cut-off pictures.
#include "IconCodec.h"
#include "QImageIconCanvas.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

namespace {

class WizardSafety : public WizardDriver {};

} // namespace

// Two wizards on one folder used to delete each other's scratch pictures and share temp.bdd.
TEST_F(WizardSafety, ASecondWizardOnTheSameFolderTouchesNothing) {
    start();
    ASSERT_TRUE(form->ownsFolder());
    testfiles::write(at("temp3.bmp"), "the first wizard's picture");
    testfiles::write(at("temp.bdd"), "the first wizard's payload");

    FakeDialogs secondDialogs;
    auto second = std::make_unique<Form3>(programDir.path(), &secondDialogs);
    EXPECT_FALSE(second->ownsFolder());
    ASSERT_EQ(secondDialogs.shown.size(), 1u);
    EXPECT_TRUE(secondDialogs.shown[0].text.startsWith("Another Database Wizard"))
        << secondDialogs.shown[0].text.toStdString();
    EXPECT_TRUE(secondDialogs.shown[0].text.contains(programDir.path()));
    second->close();
    second.reset();
    EXPECT_EQ(testfiles::read(at("temp3.bmp")), "the first wizard's picture");
    EXPECT_EQ(testfiles::read(at("temp.bdd")), "the first wizard's payload");

    // Once the first has gone, the folder is free again.
    form->close();
    form.reset();
    start();
    EXPECT_TRUE(form->ownsFolder());
    EXPECT_FALSE(QFileInfo::exists(at("temp3.bmp")));
}

// A wizard killed while the converter ran used to leave the converter writing over names the
// next run relies on.
TEST(ConverterRun, TheConverterDoesNotOutliveTheWizard) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("converter.pid");
    const QString converter = dir.filePath("slow-converter");
    testfiles::script(converter, "echo $$ > '" + pidFile.toUtf8() + ".tmp'; mv '" +
                                     pidFile.toUtf8() + ".tmp' '" + pidFile.toUtf8() +
                                     "'; exec sleep 60");
    QProcess wizard;
    wizard.start(QStringLiteral(KSICONS_RUNNER_PROBE), {converter});
    ASSERT_TRUE(wizard.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(pidFile) && timer.elapsed() < 20000) {
        QThread::msleep(20);
    }
    const pid_t pid = testfiles::read(pidFile).trimmed().toInt();
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(wizard.processId()), SIGKILL);
    wizard.waitForFinished();
    timer.restart();
    while (::kill(pid, 0) == 0 && timer.elapsed() < 20000) {
        QThread::msleep(20);
    }
    EXPECT_NE(::kill(pid, 0), 0) << "the converter still runs after its wizard was killed";
}

// Symlinks planted in the folder after start-up used to be written through.
TEST_F(WizardSafety, ScratchFilesReplaceAPlantedSymlinkInsteadOfFollowingIt) {
    start();
    newDatabase("games", false);
    addIcon(picture("a.png", {{0, 0}}), "a", "");
    testfiles::write(pictures.filePath("victim.txt"), "not the wizard's");
    ASSERT_TRUE(QFile::link(pictures.filePath("victim.txt"), at("temp.bdd")));
    click("Command3_0");
    EXPECT_EQ(dialogs.texts().last(), "Done!\nDatabase created in " + at("games.9xy"));
    EXPECT_EQ(testfiles::read(pictures.filePath("victim.txt")), "not the wizard's");
    EXPECT_FALSE(QFileInfo(at("temp.bdd")).isSymLink());

    // Opening a file writes its pictures: a planted temp1.bmp link must not be followed either.
    ASSERT_TRUE(QFile::copy(at("games.9xy"), pictures.filePath("games.9xy")));
    form.reset();
    start();
    ASSERT_TRUE(QFile::link(pictures.filePath("victim.txt"), at("temp1.bmp")));
    dialogs.files.push_back(pictures.filePath("games.9xy"));
    click("Command1_1");
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(testfiles::read(pictures.filePath("victim.txt")), "not the wizard's");
}

TEST_F(WizardSafety, OpeningAFifoOrADeviceSaysSoAtOnce) {
    const QString fifo = pictures.filePath("pipe.89y");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    start();
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        dialogs.files.push_back(path);
        click("Command1_1");
        EXPECT_EQ(visiblePage(), 0);
        EXPECT_TRUE(dialogs.texts().last().startsWith(path + "\n")) << path.toStdString();
    }
    EXPECT_TRUE(dialogs.texts().last().contains("is not a regular file"));
    EXPECT_EQ(form->database().entryCount(), 0);
}

// A BMP cut short used to give an icon of whatever memory held.
TEST(PictureFiles, ACutOffBmpIsNoPicture) {
    QTemporaryDir dir;
    const QString whole = testfiles::picture(dir.filePath("whole.bmp"), {{1, 1}});
    const QByteArray bytes = testfiles::read(whole);
    QImageIconCanvas canvas;
    ASSERT_TRUE(canvas.drawPictureFile(whole.toStdString()));
    for (const int cut :
         {60, static_cast<int>(bytes.size()) / 2, static_cast<int>(bytes.size()) - 1}) {
        const QString path = dir.filePath(QStringLiteral("cut%1.bmp").arg(cut));
        testfiles::write(path, bytes.left(cut));
        EXPECT_FALSE(encodeIcon(canvas, path.toStdString())) << cut;
    }
}

// A file parked by a killed run used to stay hidden as temp2.bdd when its name was taken.
TEST_F(WizardSafety, AParkedFileWhoseNameIsTakenComesBackVisiblyAndTheUserIsTold) {
    testfiles::write(at("temp2.bdd"), "**TI89**the user's older database");
    testfiles::write(at("ksicons.89y"), "**TI89**written since by a stray converter");
    start();
    EXPECT_EQ(testfiles::read(at("ksicons-older.89y")), "**TI89**the user's older database");
    EXPECT_EQ(testfiles::read(at("ksicons.89y")), "**TI89**written since by a stray converter");
    EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(at("ksicons-older.89y")))
        << dialogs.shown[0].text.toStdString();
}

// A FIFO in the way of the parked file's name used to hang the start-up.
TEST_F(WizardSafety, AFifoWhereAParkedFileWouldBeDoesNotHangTheStart) {
    ASSERT_EQ(mkfifo(at("temp2.bdd").toLocal8Bit().constData(), 0600), 0);
    start();
    EXPECT_EQ(visiblePage(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}
