// The wizard: one window that builds and edits icon databases for the calculator.
#include "Form3.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ksicons"));
    QApplication::setApplicationVersion(QStringLiteral(KSICONS_VERSION));
    // Small enough that every caption fits its label.
    QApplication::setFont(QFont(QStringLiteral("Nimbus Sans"), 8));
    Form3 window(QApplication::applicationDirPath());
    window.show();
    return app.exec();
}
