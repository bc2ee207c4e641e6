#pragma once

#include <QLocale>
#include <QString>

// The catalogues of the window's texts. English is the source language: with no catalogue for
// the user's language (LANG=C among them) the texts stay exactly as written in the code.
namespace translations {

// Loads the program's catalogue for locale, and Qt's own for its buttons. Returns the
// language loaded ("fr", "de"), empty for English.
QString install(const QLocale& locale = QLocale::system());

// Takes the catalogues out again, back to English.
void uninstall();

// The language install() loaded, empty for English.
QString language();

// How numbers are written: the loaded language's way, English otherwise (never the C locale,
// which would drop the thousands separators).
QLocale numberLocale();

} // namespace translations
