#pragma once

#include <QString>

// The modal boxes and file dialogs the program shows, behind one seam so that tests can answer
// them. Boxes carry the application's name as title and set none of their own.
class UserDialogs {
public:
    enum class Icon { None, Information, Question, Critical };

    virtual ~UserDialogs() = default;

    // A box with an OK button.
    virtual void message(const QString& text, Icon icon) = 0;
    // A box with Yes and No, No being the default; true for Yes.
    virtual bool askYesNo(const QString& text, Icon icon) = 0;
    // A file-open dialog. filter is in the pipe-separated "description|pattern|..." form and
    // preselected counts its filters from 1. Returns the chosen path, empty when cancelled.
    virtual QString openFile(const QString& filter, int preselected) = 0;
};
