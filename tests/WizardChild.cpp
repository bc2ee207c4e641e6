// A wizard in a process of its own, for tests that kill it: it starts in FOLDER, makes a TI-89
// database "games" of two icons (a.bmp and b.bmp, written in FOLDER/pictures), says "changed"
// on standard output, and waits. With "create" it then presses Create! (answering Yes when it
// asks about replacing a file) and says "done" while the "Done!" box is up, a box that only a
// click would close. With "quit" it ends its event loop as the end of a session does when a
// line comes on standard input; "-" only waits. CONVERTER stands in for the real one. SIGTERM and
// SIGINT are handled as the wizard's own main() handles them, and so is the end of the run.
//   wizard-child FOLDER [create|quit|-] [CONVERTER]
#include "QuitSignals.h"
#include "WizardDriver.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Answers as FakeDialogs does, except that the "Done!" box stays up until the process ends.
class BoxUpDialogs : public FakeDialogs {
public:
    bool messageOffering(const QString& text, Icon icon, const QString& otherButton) override {
        FakeDialogs::messageOffering(text, icon, otherButton);
        sayDoneAndStayUp();
        return false;
    }
    // The "Done!" box with its offers (send, show the folder) stays up the same way.
    int messageChoosing(const QString& text, Icon icon, const QStringList& buttons) override {
        FakeDialogs::messageChoosing(text, icon, buttons);
        sayDoneAndStayUp();
        return -1;
    }

private:
    // Tells the test the box is up, then runs its loop as a modal box does, until a signal.
    static void sayDoneAndStayUp() {
        std::puts("done");
        std::fflush(stdout);
        QEventLoop box;
        box.exec();
    }
};

class Child : public WizardDriver {
public:
    BoxUpDialogs boxes;
    void TestBody() override {}
};

} // namespace

int main(int argc, char** argv) {
    QuitSignals::catchThem();
    std::signal(SIGXFSZ, SIG_IGN); // as the wizard does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: wizard-child FOLDER [create|quit|-] [CONVERTER]\n", stderr);
        return 2;
    }
    const QByteArray then = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const QString converter = QString::fromLocal8Bit(argc > 3 ? argv[3] : KSICONS_CONVERTER);
    Child child;
    QuitSignals::listen(app, [&child] { child.form->endAtOnce(); });
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir(folder).mkpath(QStringLiteral("pictures"));
    const QString a = testfiles::picture(QDir(folder).filePath("pictures/a.bmp"), {{0, 0}, {5, 3}});
    const QString b = testfiles::picture(QDir(folder).filePath("pictures/b.bmp"), {{21, 21}});
    child.form = std::make_unique<WizardWindow>(folder, &child.boxes, converter);
    QuitSignals::startedUp();
    child.newDatabase("games", true);
    child.boxes.files.push_back(a);
    child.click("Command3_2");
    child.click("Command4_1");
    child.type("Text3_1", "a");
    child.type("Text3_2", "first");
    child.click("Command4_0");
    child.boxes.files.push_back(b);
    child.click("Command3_2");
    child.click("Command4_1");
    child.type("Text3_1", "b");
    child.type("Text3_2", "");
    child.click("Command4_0");
    std::puts("changed");
    std::fflush(stdout);
    std::unique_ptr<QSocketNotifier> input;
    if (then == "create") {
        child.boxes.answers = {true};
        child.click("Command3_0");
    } else if (then == "quit") {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    const int status = app.exec();
    const bool lost = child.form->changesLostAtEnd();
    child.form.reset();
    QuitSignals::endByTheSignal();
    return lost ? 1 : status;
}
