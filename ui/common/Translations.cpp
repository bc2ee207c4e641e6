/*
 * Installs at most one program catalogue and one Qt catalogue at a time, owned by a function-local
 * static so they live until uninstalled. install always uninstalls first, and numberLocale follows
 * the language it recorded.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace translations {

namespace {

struct Loaded {
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> qt;
    QString language;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

} // namespace

QString install(const QLocale& locale) {
    uninstall();
    auto own = std::make_unique<QTranslator>();
    // Built into the program by qt_add_translations.
    if (!own->load(locale, QStringLiteral("ksicons"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        // Failure leaves nothing installed and the language empty, so the texts stay English.
        return {};
    }
    Loaded& l = loaded();
    // Only the part before the first underscore is kept: a catalogue for "fr_CA" records "fr".
    l.language = own->language().section(QLatin1Char('_'), 0, 0);
    QCoreApplication::installTranslator(own.get());
    // The translator is installed by raw pointer, so ownership moves to the static to keep it
    // alive.
    l.own = std::move(own);
    // Qt's own texts (Yes, No, Cancel in the boxes), when Debian's qt6-translations-l10n is there.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        l.qt = std::move(qt);
    }
    return l.language;
}

void uninstall() {
    Loaded& l = loaded();
    for (auto* t : {l.own.get(), l.qt.get()}) {
        if (t != nullptr) {
            QCoreApplication::removeTranslator(t);
        }
    }
    l.own.reset();
    l.qt.reset();
    l.language.clear();
}

QString language() {
    return loaded().language;
}

QLocale numberLocale() {
    return language().isEmpty() ? QLocale(QLocale::English) : QLocale(language());
}

} // namespace translations
