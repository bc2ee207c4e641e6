#include "ExplorerPage.h"

#include "KeptTexts.h"

#include "CalcCharset.h"
#include "DropDownList.h"
#include "DropDownStyle.h"
#include "EntryListModel.h"
#include "IconCanvasWidget.h"
#include "IconDatabase.h"
#include "IconFilterModel.h"
#include "IconGridModel.h"
#include "IconGridView.h"
#include "IconMagnifier.h"
#include "PageWidgets.h"
#include "PictureDrawer.h"
#include "Twips.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyleFactory>

namespace {

// On Linux Qt names a combo box after the entry it shows, and leaves its label to a relation
// that not every screen reader follows; the page's boxes keep their labels as names, the entry
// being their value.
class LabelledComboBox : public QAccessibleWidget {
public:
    explicit LabelledComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        auto* box = static_cast<QComboBox*>(widget());
        if (t == QAccessible::Name && !box->accessibleName().isEmpty()) {
            return box->accessibleName();
        }
        if (t == QAccessible::Value || t == QAccessible::Name) {
            return box->currentText();
        }
        return QAccessibleWidget::text(t);
    }
};

const char* const kKeepsLabelName = "ksicons-keeps-label-name";

QAccessibleInterface* labelledComboBoxes(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (box != nullptr && box->property(kKeepsLabelName).toBool()) {
        return new LabelledComboBox(box);
    }
    return nullptr;
}

// The grid, below "Done" (which ends at 2295 twips), as wide as it.
constexpr int kGridLabelTop = 2415;
constexpr int kGridLeft = 120;
constexpr int kGridTop = 2715;
constexpr int kGridWidth = 5175;
constexpr int kGridHeight = ExplorerPage::kHeightTwips - kGridTop - 120;
constexpr int kGridMargin = 120; // right of and below the grid
// The filter box, on the grid label's line, right of its caption.
constexpr int kGridLabelWidth = 1695;
constexpr int kFilterLeft = 2040;
constexpr int kFilterTop = 2385;
constexpr int kFilterWidth = 3255;
constexpr int kFilterHeight = 285;

} // namespace

ExplorerPage::ExplorerPage(QWidget* parent, const IconDatabase& db, const PictureDrawer& drawer)
    : WizardPage(parent), db_(db), drawer_(drawer) {
    using namespace pagewidgets;
    headingLabel_ = heading(this, "Label11", tr(kepttexts::kExplorerHeading), 120, 240, 2415, 375);
    numberLabel_ = label(this, "Label14", tr("&Index:"), 240, 600, 1095, 255);
    nameLabel_ = label(this, "Label12", tr("&Name (8 max):"), 240, 960, 1095, 255);
    commentLabel_ = label(this, "Label13", tr("Comment (32):"), 240, 1320, 1095, 255);

    numberBox_ = new QComboBox(this);
    numberBox_->setObjectName(QStringLiteral("list0"));
    numberBox_->setGeometry(twipsRect(1440, 600, 975, 315));
    sortButton_ = button(this, "Command5_3", tr("&Sort"), 2520, 600, 855, 255);
    deleteButton_ = button(this, "Command5_1", tr("&Delete"), 3480, 600, 855, 255);
    modifyButton_ = button(this, "Command5_2", tr("&Modify"), 4440, 600, 855, 255);
    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName(QStringLiteral("Combo1"));
    nameBox_->setGeometry(twipsRect(1440, 960, 2895, 315));
    commentField_ = field(this, "Text4_0", true, 1440, 1320, 2895, 285);
    pictureFrame_ = pictureFrame(this, "Picture3", 4560, 960);
    previewBox_ = new IconCanvasWidget(pictureFrame_);
    previewBox_->setObjectName(QStringLiteral("Picture4_0"));
    previewBox_->move(8, 8);
    doneButton_ = button(this, "Command5_0", tr("D&one"), 120, 1680, 5175, 615);
    gridLabel_ =
        label(this, "iconGridLabel", tr("&All icons:"), 240, kGridLabelTop, kGridLabelWidth, 255);
    filterField_ =
        field(this, "iconFilter", false, kFilterLeft, kFilterTop, kFilterWidth, kFilterHeight);
    filterField_->setPlaceholderText(tr("Filter: name or comment contains"));
    filterField_->setAccessibleName(tr("Filter the icons"));
    filterField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_ = new IconGridView(this);
    grid_->setObjectName(QStringLiteral("iconGrid"));
    grid_->setGeometry(twipsRect(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    numberLabel_->setBuddy(numberBox_);
    nameLabel_->setBuddy(nameBox_);
    gridLabel_->setBuddy(grid_);
    // The boxes keep their labels' names, whatever entry they show.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&labelledComboBoxes);
        return true;
    }();
    (void)factoryInstalled;
    for (QComboBox* box : {numberBox_, nameBox_}) {
        box->setProperty(kKeepsLabelName, true);
    }
    nameAfter(numberBox_, numberLabel_);
    nameAfter(nameBox_, nameLabel_);
    nameAfter(commentField_, commentLabel_);
    nameAfter(grid_, gridLabel_);
    pictureFrame_->setAccessibleName(tr("Icon"));
    setAccessibleName(tr("Icon explorer"));
    setHelpTopic(QStringLiteral("explorer"));
    setMainButton(doneButton_);
    setBackButton(doneButton_);
    setFirstControls({numberBox_});
    magnifier_ = new IconMagnifier(this);
    connect(previewBox_, &IconCanvasWidget::magnifyRequested, this, &ExplorerPage::magnify);

    numberModel_ = new EntryListModel(db_, EntryListModel::Column::Numbers, this);
    nameModel_ = new EntryListModel(db_, EntryListModel::Column::Names, this);
    // Over the style the application uses, whichever it is.
    auto* dropDownStyle = new DropDownStyle(QStyleFactory::create(style()->name()));
    dropDownStyle->setParent(this);
    for (auto [box, model] :
         {std::pair{numberBox_, numberModel_}, std::pair{nameBox_, nameModel_}}) {
        box->setModel(model);
        // Without these the box measures every one of up to 32,767 rows on each popup and change.
        if (auto* view = qobject_cast<QListView*>(box->view())) {
            view->setUniformItemSizes(true);
            view->setLayoutMode(QListView::Batched);
        }
        box->setStyle(dropDownStyle);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
    }
    numberList_ = new DropDownList(numberBox_);
    nameList_ = new DropDownList(nameBox_);
    gridModel_ = new IconGridModel(db_, drawer_, this);
    filterModel_ = new IconFilterModel(db_, this);
    filterModel_->setSourceModel(gridModel_);
    grid_->setModel(gridModel_);
    followGridSelection();
    connect(filterField_, &QLineEdit::textChanged, this, &ExplorerPage::filterGrid);
    connect(gridModel_, &IconGridModel::moveRequested, this, &ExplorerPage::moveRequested);
    connect(numberList_, &DropDownList::selectionChanged, this, [this] { showEntryByNumber(); });
    connect(nameList_, &DropDownList::selectionChanged, this, [this] { showEntryByName(); });
    connect(doneButton_, &QPushButton::clicked, this, &ExplorerPage::doneRequested);
    connect(sortButton_, &QPushButton::clicked, this, &ExplorerPage::sortRequested);
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        if (const int k = currentEntry(); isEntry(k)) {
            emit deleteRequested(k);
        }
    });
    connect(modifyButton_, &QPushButton::clicked, this, [this] {
        if (const int k = currentEntry(); isEntry(k)) {
            emit modifyRequested(k);
        }
    });
}

void ExplorerPage::followGridSelection() {
    // A pick in the grid is a pick of the entry's number in the index list.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (gridQuiet_ || !current.isValid()) {
                    return;
                }
                const QModelIndex entry =
                    current.model() == filterModel_ ? filterModel_->mapToSource(current) : current;
                numberList_->select(entry.row());
            });
}

void ExplorerPage::filterGrid(const QString& text) {
    if (filterField_->text() != text) {
        filterField_->setText(text); // comes back here through textChanged
        return;
    }
    filterModel_->setText(text);
    // Without a filter the grid reads its model directly: 32,767 icons pay for no mapping.
    QAbstractItemModel* wanted =
        text.isEmpty() ? static_cast<QAbstractItemModel*>(gridModel_) : filterModel_;
    if (grid_->model() != wanted) {
        QItemSelectionModel* old = grid_->selectionModel();
        changeGrid([&] { grid_->setModel(wanted); });
        delete old;
        followGridSelection();
    }
    // Among some of the icons, a place between two of them says nothing of the others.
    grid_->setDragEnabled(text.isEmpty());
    grid_->setAcceptDrops(text.isEmpty());
    if (const int k = currentEntry(); isEntry(k)) {
        showInGrid(k);
    }
}

void ExplorerPage::resizeEvent(QResizeEvent* event) {
    WizardPage::resizeEvent(event);
    const QRect smallest = twipsRect(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    grid_->setGeometry(smallest.left(), smallest.top(),
                       std::max(smallest.width(), width() - smallest.left() - twips(kGridMargin)),
                       std::max(smallest.height(), height() - smallest.top() - twips(kGridMargin)));
}

bool ExplorerPage::isEntry(int k) const {
    return k >= 1 && k <= db_.entryCount();
}

void ExplorerPage::setCommentCaption(const QString& caption) {
    commentLabel_->setText(pagewidgets::translatedCommentCaption(caption));
    pagewidgets::nameAfter(commentField_, commentLabel_);
}

void ExplorerPage::appendEntries(int first) {
    numberList_->changeRows([&] { numberModel_->appendFrom(first); }, numberList_->selectedIndex());
    nameList_->changeRows([&] { nameModel_->appendFrom(first); }, nameList_->selectedIndex());
    changeGrid([&] { gridModel_->appendFrom(first); });
}

void ExplorerPage::renameEntry(int k) {
    nameModel_->entryChanged(k);
    gridModel_->entryChanged(k);
}

int ExplorerPage::currentEntry() const {
    return numberList_->selectedText().toInt();
}

void ExplorerPage::selectFirstEntry() {
    numberList_->select(0);
    nameList_->select(0);
}

void ExplorerPage::showEntryByNumber() {
    const int k = currentEntry();
    if (!isEntry(k)) {
        return;
    }
    shownEntry_ = 0;
    nameList_->select(k - 1);
    // Selecting the name shows the same entry already; showing it twice would only repeat a
    // message about its picture.
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

void ExplorerPage::showEntryByName() {
    const int k = nameList_->selectedIndex() + 1;
    if (!isEntry(k)) {
        return;
    }
    shownEntry_ = 0;
    numberList_->select(k - 1);
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

void ExplorerPage::showEntry(int k) {
    shownEntry_ = k;
    const IconEntry& entry = db_.entry(k);
    commentField_->setText(CalcCharset::toText(entry.comment));
    drawer_.draw(previewBox_, entry.iconFile);
    previewBox_->setIconName(CalcCharset::toText(entry.name));
    showInGrid(k);
}

void ExplorerPage::showInGrid(int k) {
    QModelIndex at = gridModel_->index(k - 1);
    if (grid_->model() == filterModel_) {
        at = filterModel_->mapFromSource(at);
        if (!at.isValid()) {
            return; // filtered out: the grid keeps what it shows
        }
    }
    if (grid_->currentIndex() != at) {
        changeGrid([&] { grid_->setCurrentIndex(at); });
    }
    grid_->scrollTo(at);
}

void ExplorerPage::changeGrid(const std::function<void()>& change) {
    const bool wasQuiet = gridQuiet_;
    gridQuiet_ = true;
    change();
    gridQuiet_ = wasQuiet;
}

void ExplorerPage::entryDeleted(int k) {
    numberList_->changeRows([&] { numberModel_->removeEntry(k); }, -1);
    nameList_->changeRows([&] { nameModel_->removeEntry(k); }, -1);
    changeGrid([&] { gridModel_->removeEntry(k); });
    if (db_.entryCount() > 0) {
        numberList_->select(0);
    } else {
        doneButton_->click();
    }
}

void ExplorerPage::entriesSorted() {
    nameList_->changeRows([&] { nameModel_->reset(); }, -1);
    changeGrid([&] { gridModel_->refreshRows(); });
    nameList_->select(0);
}

void ExplorerPage::entriesReplaced(int k) {
    numberList_->changeRows([&] { numberModel_->reset(); }, -1);
    nameList_->changeRows([&] { nameModel_->reset(); }, -1);
    changeGrid([&] { gridModel_->refreshRows(); });
    if (isHidden()) {
        return;
    }
    if (db_.entryCount() == 0) {
        doneButton_->click();
        return;
    }
    numberList_->select(std::clamp(k, 1, db_.entryCount()) - 1);
}

void ExplorerPage::entryMoved(int from, int to) {
    nameModel_->entriesChanged(std::min(from, to), std::max(from, to));
    changeGrid([&] { gridModel_->entryMoved(from, to); });
    if (numberList_->selectedIndex() == to - 1) {
        showEntryByNumber(); // the number stays; the entry it stands for is another one now
    } else {
        numberList_->select(to - 1);
    }
}

void ExplorerPage::magnify() {
    if (const int k = currentEntry(); isEntry(k)) {
        magnifier_->showIcon(previewBox_->canvas().image(), CalcCharset::toText(db_.entry(k).name),
                             CalcCharset::toText(db_.entry(k).comment));
    } else {
        magnifier_->showIcon(previewBox_->canvas().image(), {}, {});
    }
}
