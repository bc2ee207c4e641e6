#pragma once

#include <string>

class IconDatabase;

// What the reader writes in the window, one call per step of reading a file.
class DatabaseView {
public:
    virtual ~DatabaseView() = default;

    // The setup page's name field.
    virtual void showDatabaseName(const std::string& dbName) = 0;
    // Appends entry number and name to the explorer's two lists, leaving their selections.
    virtual void appendToLists(int number, const std::string& name) = 0;
    // Shows the summary page and hides the start page.
    virtual void showSummaryPage() = 0;
    // Name, type, option buttons, comment captions, then the count, last.
    virtual void showSummary(const IconDatabase& db) = 0;
};
