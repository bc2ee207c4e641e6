#pragma once

#include "UserDialogs.h"

#include <QFile>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Answers the program's boxes and dialogs from queues and keeps what they said.
class FakeDialogs : public UserDialogs {
public:
    struct Shown {
        QString text;
        Icon icon;
        bool question;
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;     // for askYesNo; an empty queue answers No
    std::deque<bool> offersTaken; // for messageOffering; an empty queue answers OK
    QStringList offeredButtons;
    QStringList sent;             // the files sendToCalculator was given
    std::deque<QString> received; // for receiveFromCalculator; an empty queue receives nothing
    QStringList receivedInto;     // the folders receiveFromCalculator was given
    std::deque<QString> files;    // for openFile; an empty queue cancels
    QStringList filters;
    std::vector<int> preselected;
    std::vector<FileChoice> choices; // what chooseFile was asked, besides filters and preselected

    void message(const QString& text, Icon icon) override { shown.push_back({text, icon, false}); }
    bool messageOffering(const QString& text, Icon icon, const QString& otherButton) override {
        shown.push_back({text, icon, false});
        offeredButtons << otherButton;
        if (offersTaken.empty()) {
            return false;
        }
        const bool taken = offersTaken.front();
        offersTaken.pop_front();
        return taken;
    }
    // For messageChoosing: the index of the button pressed, -1 for OK; an empty queue answers
    // from offersTaken, as a box with one offer would.
    std::deque<int> chosenButtons;
    int messageChoosing(const QString& text, Icon icon, const QStringList& buttons) override {
        shown.push_back({text, icon, false});
        offeredButtons << buttons;
        choiceButtons.push_back(buttons);
        if (!chosenButtons.empty()) {
            const int chosen = chosenButtons.front();
            chosenButtons.pop_front();
            return chosen;
        }
        if (buttons.isEmpty() || offersTaken.empty()) {
            return -1;
        }
        const bool taken = offersTaken.front();
        offersTaken.pop_front();
        return taken ? 0 : -1;
    }
    std::vector<QStringList> choiceButtons; // the buttons of each messageChoosing box
    // For saveFile: an empty queue cancels. Each suggested path is kept.
    std::deque<QString> savePaths;
    QStringList suggestedPaths;
    QStringList saveTitles;
    QString saveFile(const FileChoice& choice, const QString& suggested,
                     const QString& title) override {
        choices.push_back(choice);
        saveTitles << title;
        suggestedPaths << suggested;
        if (savePaths.empty()) {
            return {};
        }
        QString path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    QStringList foldersShown; // what showFolder was given
    void showFolder(const QString& folder) override { foldersShown << folder; }
    QList<QByteArray> sentBytes; // what each file sent held when it was sent
    void sendToCalculator(const QString& filePath) override {
        sent << filePath;
        QFile file(filePath);
        sentBytes << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    QString receiveFromCalculator(const QString& folder) override {
        receivedInto << folder;
        if (received.empty()) {
            return {};
        }
        QString file = received.front();
        received.pop_front();
        return file;
    }
    bool askYesNo(const QString& text, Icon icon) override {
        shown.push_back({text, icon, true});
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString openFile(const QString& filter, int preselect) override {
        filters << filter;
        preselected.push_back(preselect);
        if (files.empty()) {
            return {};
        }
        QString file = files.front();
        files.pop_front();
        return file;
    }

    QString chooseFile(const FileChoice& choice) override {
        choices.push_back(choice);
        return openFile(choice.filter, choice.preselected);
    }

    // For makeIcon: an empty queue takes the picture as it is. Each call is kept.
    std::deque<IconMaking> makings;
    QStringList madeFrom;
    std::vector<QImage> madeFromPictures;
    IconMaking makeIcon(const QString& path, const QImage& picture) override {
        madeFrom << path;
        madeFromPictures.push_back(picture);
        if (makings.empty()) {
            return {};
        }
        IconMaking making = makings.front();
        makings.pop_front();
        return making;
    }
    // For drawIcon: an empty queue cancels. Each starting picture is kept.
    std::deque<QImage> drawings;
    std::vector<QImage> drawnFrom;
    std::optional<QImage> drawIcon(const QImage& start) override {
        drawnFrom.push_back(start);
        if (drawings.empty()) {
            return std::nullopt;
        }
        QImage drawing = drawings.front();
        drawings.pop_front();
        return drawing;
    }

    // For askClosingDrawing: an empty queue keeps drawing. Counts the questions.
    std::deque<ClosingDrawing> closingAnswers;
    int closingQuestions = 0;
    ClosingDrawing askClosingDrawing() override {
        ++closingQuestions;
        if (closingAnswers.empty()) {
            return ClosingDrawing::KeepDrawing;
        }
        const ClosingDrawing answer = closingAnswers.front();
        closingAnswers.pop_front();
        return answer;
    }

    // For runDialog: each call takes the next driver, which works the dialog's widgets and
    // returns its result; an empty queue rejects the dialog unseen.
    std::deque<std::function<int(QDialog&)>> dialogDrivers;
    int runDialog(QDialog& dialog) override {
        if (dialogDrivers.empty()) {
            return QDialog::Rejected;
        }
        const std::function<int(QDialog&)> drive = std::move(dialogDrivers.front());
        dialogDrivers.pop_front();
        return drive(dialog);
    }
    // For chooseFiles: an empty queue cancels.
    std::deque<QStringList> fileLists;
    QStringList chooseFiles(const FileChoice& choice) override {
        choices.push_back(choice);
        if (fileLists.empty()) {
            return {};
        }
        QStringList chosen = fileLists.front();
        fileLists.pop_front();
        return chosen;
    }

    // For askClosingDatabase: an empty queue asks Yes or No as a seam without the box does.
    std::deque<ClosingDatabase> closingDatabaseAnswers;
    QStringList closingDatabaseQuestions;
    std::vector<Leaving> closingDatabaseLeavings;
    ClosingDatabase askClosingDatabase(const QString& text,
                                       Leaving leaving = Leaving::Closing) override {
        if (closingDatabaseAnswers.empty()) {
            return UserDialogs::askClosingDatabase(text, leaving);
        }
        closingDatabaseQuestions << text;
        closingDatabaseLeavings.push_back(leaving);
        const ClosingDatabase answer = closingDatabaseAnswers.front();
        closingDatabaseAnswers.pop_front();
        return answer;
    }
    // For askRecovery: an empty queue discards. Each question is kept apart from shown.
    std::deque<Recovery> recoveryAnswers;
    QStringList recoveryQuestions;
    Recovery askRecovery(const QString& text) override {
        recoveryQuestions << text;
        if (recoveryAnswers.empty()) {
            return Recovery::Discard;
        }
        const Recovery answer = recoveryAnswers.front();
        recoveryAnswers.pop_front();
        return answer;
    }

    QStringList texts() const {
        QStringList all;
        for (const Shown& s : shown) {
            all << s.text;
        }
        return all;
    }

    // For choosePictureExport: an empty queue cancels. Counts the questions.
    std::deque<PictureExport> pictureExports;
    int pictureExportQuestions = 0;
    std::optional<PictureExport> choosePictureExport() override {
        ++pictureExportQuestions;
        if (pictureExports.empty()) {
            return std::nullopt;
        }
        PictureExport chosen = pictureExports.front();
        pictureExports.pop_front();
        return chosen;
    }
};
