#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class DatabaseCommand;
class FileSystem;
class IconCanvas;
class IconDocument;
class QAction;
class QWidget;
class UserDialogs;

// The window's actions on icon sheets (IconSheets): "Export sheet…" of every icon and of the
// explorer's picked ones, and "Add from sheet…", whose icons come in as one undoable change.
class IconSheetActions : public QObject {
    Q_OBJECT
public:
    struct Window {
        IconDocument& document;
        UserDialogs& dialogs;
        FileSystem& files;
        QString folder;  // where an exported sheet is offered first
        QString scratch; // where added icons' pictures are saved
        IconCanvas& canvas;
        QWidget* window;
        // The explorer's picked icons, numbered from 1.
        std::function<std::vector<int>()> picked;
        // Makes a change through the undo stack.
        std::function<void(DatabaseCommand*)> push;
    };
    IconSheetActions(Window window, QObject* parent);

    // For the File menu.
    QAction* exportAll() const { return exportAll_; }
    QAction* addFromSheet() const { return addFromSheet_; }
    // For the explorer's context menu.
    QAction* exportPicked() const { return exportPicked_; }

    // They work on the pages that show the database's icons.
    void showDatabasePage(bool shown);

private:
    void exportEntries(const std::vector<int>& entries);
    void add();

    Window window_;
    QAction* exportAll_;
    QAction* exportPicked_;
    QAction* addFromSheet_;
};
