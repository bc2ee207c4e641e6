#pragma once

#include "FakeDialogs.h"
#include "IconMagnifier.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "TestFiles.h"
#include "WizardWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// The ink of a picture as the explorer's grid shows it, as the 66 bytes of an icon.
inline IconBitmap inkOf(const QImage& shown) {
    IconBitmap b{};
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            if (shown.pixel(x, y) == IconMagnifier::kInkColour) {
                b[static_cast<std::size_t>(3 * y + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return b;
}

// QStrings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Drives the real window through its widgets, found by object name, in a program folder of its
// own that holds the real converter; boxes and dialogs are answered by FakeDialogs.
class WizardDriver : public testing::Test {
public:
    QTemporaryDir programDir;
    QTemporaryDir pictures;
    FakeDialogs dialogs;
    std::unique_ptr<WizardWindow> form;

    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KSICONS_CONVERTER), at("ttbin2oth")));
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(QDir::tempPath()); // leave the folder before it is removed
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window outlived the test";
    }

    void start() { form = std::make_unique<WizardWindow>(programDir.path(), &dialogs); }

    QString at(const QString& name) const { return programDir.filePath(name); }

    template <typename T = QWidget> T* widget(const char* name) const {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { widget<QPushButton>(name)->click(); }
    // A field's text, or a caption as the user reads it: its mnemonic marker is not part of it.
    QString text(const char* name) const {
        if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name))) {
            return edit->text();
        }
        if (auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name))) {
            return readable(button->text());
        }
        return readable(widget<QLabel>(name)->text());
    }
    static QString readable(QString caption) {
        static const QRegularExpression marker(QStringLiteral("&(.)"));
        return caption.replace(marker, QStringLiteral("\\1"));
    }
    void type(const char* name, const QString& value) { widget<QLineEdit>(name)->setText(value); }
    bool enabled(const char* name) const { return widget(name)->isEnabled(); }
    // The one visible page, by index; -1 when not exactly one is visible.
    int visiblePage() const {
        int visible = -1;
        for (int i = 0; i < 5; ++i) {
            if (!widget(QStringLiteral("Frame1_%1").arg(i).toLatin1().constData())->isHidden()) {
                if (visible != -1) {
                    return -1;
                }
                visible = i;
            }
        }
        return visible;
    }
    QStringList items(const char* name) const {
        QStringList all;
        auto* box = widget<QComboBox>(name);
        for (int i = 0; i < box->count(); ++i) {
            all << box->itemText(i);
        }
        return all;
    }
    int selected(const char* name) const { return widget<QComboBox>(name)->currentIndex(); }
    // As the user picks an item from the list.
    void pick(const char* name, int index) { widget<QComboBox>(name)->setCurrentIndex(index); }

    // The explorer's grid of all icons.
    QListView* grid() const { return widget<QListView>("iconGrid"); }
    // The names the grid shows, in order.
    QStringList gridNames() const {
        QStringList names;
        const QAbstractItemModel* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            names << model->index(row, 0).data().toString();
        }
        return names;
    }
    // The row of the grid's current icon; -1 for none.
    int gridCurrent() const { return grid()->currentIndex().row(); }
    // As the user drags the grid's icon at row from and drops it before row before (the count
    // for after the last), through what the drag carries.
    void dragIcon(int from, int before) {
        QAbstractItemModel* model = grid()->model();
        const std::unique_ptr<QMimeData> mime(model->mimeData({model->index(from, 0)}));
        ASSERT_NE(mime, nullptr);
        EXPECT_TRUE(model->dropMimeData(mime.get(), Qt::MoveAction, before, 0, {}));
    }

    // A picture in a folder of the user's, with the given pixels black.
    QString picture(const QString& fileName, const std::vector<std::pair<int, int>>& black) {
        return testfiles::picture(pictures.filePath(fileName), black);
    }

    // A calculator file of count icons with empty comments, in the user's folder.
    QString calcFileOf(const QString& fileName, int count, TargetModel model) {
        IconDatabase db;
        std::vector<IconBitmap> bitmaps;
        for (int i = 0; i < count; ++i) {
            (void)db.addEntry("m" + std::to_string(i), "", "");
            bitmaps.push_back(IconBitmap{static_cast<std::uint8_t>(i)});
        }
        const QString path = pictures.filePath(fileName);
        EXPECT_TRUE(testfiles::calcFile(path, model, writePayload(db, bitmaps)));
        return path;
    }

    // The icon of entry k as its picture file holds it.
    IconBitmap pictureOf(int k) {
        QImageIconCanvas canvas;
        const std::optional<IconBitmap> bitmap = testfiles::encoded(
            canvas, at(QString::fromStdString(form->database().entry(k).iconFile)).toStdString());
        EXPECT_TRUE(bitmap.has_value()) << form->database().entry(k).iconFile;
        return bitmap.value_or(IconBitmap{});
    }

    // As the user drops local files on a page.
    void drop(const char* page, const QStringList& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths) {
            urls << QUrl::fromLocalFile(p);
        }
        mime.setUrls(urls);
        // Qt delivers a drop only to the widget that accepted the drag's entering.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(widget(page), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget(page), &event);
    }

    void newDatabase(const QString& name, bool ti89) {
        click("Command1_0");
        type("Text1", name);
        widget<QRadioButton>(ti89 ? "Option1_1" : "Option1_0")->setChecked(true);
        click("Command2");
    }

    void addIcon(const QString& picturePath, const QString& name, const QString& comment) {
        click("Command3_2");
        dialogs.files.push_back(picturePath);
        click("Command4_1");
        type("Text3_1", name);
        type("Text3_2", comment);
        click("Command4_0");
    }
};
