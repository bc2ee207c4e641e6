#pragma once

#include "IconEntry.h"
#include "Payload.h"
#include "ProgramListing.h"
#include "TargetModel.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

class FileSystem;
class IconCanvas;
class IconDatabase;
class QWidget;
class UserDialogs;

// Icons made for programs: one entry per program, named as the program, its kind as the
// comment and a starter picture of its initials, ready for Draw or a picture.
class ProgramIcons {
    Q_DECLARE_TR_FUNCTIONS(ProgramIcons)
public:
    // "TI-BASIC program", "Function", "Assembly program", in the window's language.
    static QString kindText(ProgramKind kind);
    // The comment of a program's icon: its kind in the calculator's character set (in English
    // when the language's text has characters the set lacks), cut to what family's comments hold.
    static std::string comment(ProgramKind kind, TargetModel family);
    // The records of the icons for programs, in their order.
    static std::vector<PayloadRecord> recordsFor(const std::vector<CalculatorProgram>& programs,
                                                 TargetModel family);

    // Asks for programs through the dialog and returns an entry for each one chosen, to be
    // appended to db as they are, all or none: a choice that would take the database past its
    // entries or past one calculator file's bytes is refused whole (empty), and so is one whose
    // pictures cannot be saved in scratch; dialogs says why. The pictures are saved already.
    static std::vector<IconEntry> choose(const IconDatabase& db, UserDialogs& dialogs,
                                         FileSystem& files, const QString& scratch,
                                         IconCanvas& canvas, QWidget* parent);
};
