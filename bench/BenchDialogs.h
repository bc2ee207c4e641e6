/*
 * Stands in for the user's dialogs so a bench can drive dialog-using actions with nobody at the
 * screen; PipelineTool prints `last` to say why a database was not created.
 */
#pragma once

#include "UserDialogs.h"

#include <QString>

#include <deque>

// Answers every question Yes, opens the queued files, and keeps the last message.
class BenchDialogs : public UserDialogs {
public:
    QString last;
    std::deque<QString> files;
    void message(const QString& text, Icon) override { last = text; }
    bool messageOffering(const QString& text, Icon, const QString&) override {
        last = text;
        // The offered action is declined, so only the text is kept.
        return false;
    }
    void sendToCalculator(const QString&) override {}
    bool askYesNo(const QString&, Icon) override { return true; }
    QString openFile(const QString&, int) override {
        // Once the queue is drained, every further call gets an empty QString.
        if (files.empty()) {
            return {};
        }
        QString f = files.front();
        files.pop_front();
        return f;
    }
};
