// A wizard in a process of its own, for tests that kill it: it starts in FOLDER, makes a TI-89
// database "games" of two icons (a.bmp and b.bmp, written in FOLDER/pictures), says "changed"
// on standard output, and waits. With "create" it then presses Create! and says "done" while
// the "Done!" box is up, a box that only a click would close. SIGTERM and SIGINT are handled
// as the wizard's own main() handles them.
//   wizard-child FOLDER [create]
#include "QuitSignals.h"
#include "WizardDriver.h"

#include <QEventLoop>

#include <cstdio>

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: wizard-child FOLDER [create]\n", stderr);
        return 2;
    }
    Child child;
    QuitSignals::listen(app, [&child] { child.form->endAtOnce(); });
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir(folder).mkpath(QStringLiteral("pictures"));
    const QString a = testfiles::picture(QDir(folder).filePath("pictures/a.bmp"), {{0, 0}, {5, 3}});
    const QString b = testfiles::picture(QDir(folder).filePath("pictures/b.bmp"), {{21, 21}});
    child.form = std::make_unique<WizardWindow>(folder, &child.boxes, KSICONS_CONVERTER);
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
    if (argc > 2 && QByteArray(argv[2]) == "create") {
        child.click("Command3_0");
    }
    return app.exec();
}
