/*
 * Browses the icon database through an index list, a name list, a comment field, a preview and a
 * grid of every icon, and keeps all of them on the same entry. A pick in either list or in the
 * grid reaches the index list, and showEntryByNumber/showEntryByName pass it to the other list,
 * the preview and the grid. The flags gridQuiet_, holding_ and shownEntry_ stop these updates from
 * echoing back and forth. The filter field narrows the grid and both lists through
 * IconFilterModel, but only while it holds text. Document changes are bracketed by
 * holdSelection/releaseSelection, then showAfterChange picks an entry again. The grid's pick
 * actions turn into request signals and work only while the page is shown.
 */
#include "ExplorerPage.h"

#include "KeptTexts.h"

#include "CalcCharset.h"
#include "DropDownList.h"
#include "DropDownStyle.h"
#include "EntryModel.h"
#include "EntryNumberModel.h"
#include "IconCanvasWidget.h"
#include "IconDocument.h"
#include "IconFilterModel.h"
#include "IconGridModel.h"
#include "IconGridView.h"
#include "IconMagnifier.h"
#include "PageWidgets.h"
#include "PictureDrawer.h"
#include "Twips.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QAction>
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
    // Registered under the ComboBox role, so screen readers still treat the widget as a combo box.
    explicit LabelledComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The name is the label-derived accessible name when one is set, otherwise the shown entry;
    // the value is always the shown entry. For example, a box named "Index:" showing "3" reports
    // Name "Index:" and Value "3".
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

// A dynamic property, not a subclass, marks the boxes that get LabelledComboBox, so they stay
// plain QComboBox objects.
const char* const kKeepsLabelName = "ksicons-keeps-label-name";

// Returning null for every other object leaves Qt to build its usual interface for them.
QAccessibleInterface* labelledComboBoxes(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (box != nullptr && box->property(kKeepsLabelName).toBool()) {
        return new LabelledComboBox(box);
    }
    return nullptr;
}

// Where each control stands, in twips from the page's corner: the controls keep the other pages'
// 5415 x 2415 twips; the grid lies below "Done" (which ends at 2295 twips), as wide as it.
struct TwipsRect {
    int left, top, width, height;
};
// The grid label ends at 2415 + 255 = 2670 twips, so the grid starts 45 twips below it.
constexpr int kGridTop = 2715;
constexpr struct {
    TwipsRect heading, numberLabel, nameLabel, commentLabel, numberBox, sortButton, deleteButton,
        modifyButton, nameBox, commentField, pictureFrame, doneButton, gridLabel, filter, grid;
} kPlaces = {
    .heading = {120, 240, 2415, 375},
    .numberLabel = {240, 600, 1095, 255},
    .nameLabel = {240, 960, 1095, 255},
    .commentLabel = {240, 1320, 1095, 255},
    .numberBox = {1440, 600, 975, 315},
    .sortButton = {2520, 600, 855, 255},
    .deleteButton = {3480, 600, 855, 255},
    .modifyButton = {4440, 600, 855, 255},
    .nameBox = {1440, 960, 2895, 315},
    .commentField = {1440, 1320, 2895, 285},
    .pictureFrame = {4560, 960, 0, 0}, // its size follows from the icon's
    .doneButton = {120, 1680, 5175, 615},
    .gridLabel = {240, 2415, 1695, 255},
    .filter = {2040, 2385, 3255, 285}, // on the grid label's line, right of its caption
    .grid = {120, kGridTop, 5175, ExplorerPage::kHeightTwips - kGridTop - 120},
};

// Converts the twips rectangle to pixels through twipsRect, so every place in kPlaces scales the
// same way.
QRect placed(const TwipsRect& r) {
    return twipsRect(r.left, r.top, r.width, r.height);
}
// Also the margin resizeEvent keeps between the grid and the page's right and bottom edges.
constexpr int kGridMargin = 120; // right of and below the grid when the page grows

} // namespace

// The order matters: buildPickActions attaches actions to grid_, and connectWidgets needs the
// lists and models, all of which buildWidgets creates.
ExplorerPage::ExplorerPage(QWidget* parent, IconDocument& document, const PictureDrawer& drawer)
    : WizardPage(parent), document_(document), db_(document.database()), drawer_(drawer) {
    buildWidgets();
    buildPickActions();
    connectWidgets();
}

void ExplorerPage::buildPickActions() {
    auto make = [this](QAction*& action, const QString& text, const char* name,
                       const QList<QKeySequence>& keys, const std::function<void()>& run) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        // The keys work in the grid; the lists and the comment keep theirs.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Each trigger is checked against isCurrent(), so a key that reaches the grid while
        // another page is current does nothing.
        connect(action, &QAction::triggered, this, [this, run] {
            if (isCurrent()) {
                run();
            }
        });
        grid_->addAction(action);
    };
    // Evaluated when an action fires, not when it is built, so it reads the pick as it is at that
    // moment.
    const auto picked = [this] { return pickedEntries(); };
    make(selectAllAction_, tr("Select a&ll icons"), "selectAllAction",
         {QKeySequence(Qt::CTRL | Qt::Key_A)}, [this] {
             grid_->setFocus();
             grid_->selectAll();
         });
    make(copyAction_, tr("&Copy"), "copyAction", {QKeySequence(Qt::CTRL | Qt::Key_C)},
         [this, picked] { emit copyRequested(picked()); });
    make(cutAction_, tr("Cu&t"), "cutAction", {QKeySequence(Qt::CTRL | Qt::Key_X)},
         [this, picked] { emit cutRequested(picked()); });
    make(pasteAction_, tr("&Paste"), "pasteAction", {QKeySequence(Qt::CTRL | Qt::Key_V)},
         [this, picked] {
             const std::vector<int> entries = picked();
             // New icons go after the last picked entry, or after the last entry when nothing is
             // picked. For example, picked {3, 7} gives 8, and an empty pick with 10 entries gives
             // 11.
             emit pasteRequested(entries.empty() ? db_.entryCount() + 1 : entries.back() + 1);
         });
    make(duplicateAction_, tr("Dupl&icate"), "duplicateAction",
         {QKeySequence(Qt::CTRL | Qt::Key_D)},
         [this, picked] { emit duplicateRequested(picked()); });
    make(deletePickedAction_, tr("Delete the picked icons"), "deletePickedAction",
         {QKeySequence(Qt::Key_Delete)}, [this] { deletePicked(); });
    // Separators go into the grid's action list, so they split the context menu into groups.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    grid_->addAction(separator);
    make(sortByCommentAction_, tr("Sort by comme&nt"), "sortByCommentAction", {},
         [this] { emit reorderRequested(Order::CommentAToZ); });
    make(sortNameZToAAction_, tr("Sort by name, &Z to A"), "sortNameZToAAction", {},
         [this] { emit reorderRequested(Order::NameZToA); });
    make(sortCommentZToAAction_, tr("Sort by c&omment, Z to A"), "sortCommentZToAAction", {},
         [this] { emit reorderRequested(Order::CommentZToA); });
    auto* separator2 = new QAction(this);
    separator2->setSeparator(true);
    grid_->addAction(separator2);
    make(exportAction_, tr("&Export pictures…"), "exportPicturesAction", {},
         [this, picked] { emit exportRequested(picked()); });
    // The context menu lists the grid's actions in the order they were added, including any added
    // later through addGridAction.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    enablePickActions(false); // until the page shows
}

void ExplorerPage::addGridAction(QAction* action) {
    grid_->addAction(action);
}

// deletePickedAction_ is set separately because pickActions leaves it out.
void ExplorerPage::enablePickActions(bool enabled) {
    for (QAction* action : pickActions()) {
        action->setEnabled(enabled);
    }
    deletePickedAction_->setEnabled(enabled);
}

std::vector<QAction*> ExplorerPage::pickActions() const {
    // Delete is the button's action in the menus; its key in the grid is one of the page's own.
    return {selectAllAction_, copyAction_,          cutAction_,          pasteAction_,
            duplicateAction_, sortByCommentAction_, sortNameZToAAction_, sortCommentZToAAction_,
            exportAction_};
}

// The pick actions are enabled only while the page is visible, so their shortcuts have no effect
// on hidden pages.
void ExplorerPage::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    enablePickActions(true);
}

void ExplorerPage::hideEvent(QHideEvent* event) {
    WizardPage::hideEvent(event);
    enablePickActions(false);
}

// Builds a sorted, duplicate-free list of 1-based entry numbers. While filtered, grid rows are
// first mapped back to the source model. For example, selected filtered rows that map to source
// rows 4, 1 and 4 give {2, 5}.
std::vector<int> ExplorerPage::pickedEntries() const {
    std::vector<int> entries;
    const QModelIndexList rows = grid_->selectionModel()->selectedIndexes();
    entries.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& row : rows) {
        const QModelIndex entry =
            row.model() == filterModel_ ? filterModel_->mapToSource(row) : row;
        if (entry.isValid()) {
            entries.push_back(entry.row() + 1);
        }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // With no selection in the grid, the entry in the index list counts as the pick, so the result
    // is empty only when that list shows no entry.
    if (entries.empty() && isEntry(currentEntry())) {
        entries.push_back(currentEntry());
    }
    return entries;
}

// Selects the given entries in the grid, replacing the current selection. Unfiltered, each run of
// consecutive entries becomes one range. Filtered, each entry is mapped on its own, and those
// filtered out are skipped.
void ExplorerPage::pickEntries(const std::vector<int>& entries) {
    QItemSelection selection;
    const bool filtered = grid_->model() == filterModel_;
    auto add = [&](int first, int last) {
        if (!filtered) {
            selection.select(gridModel_->index(first - 1, 0), gridModel_->index(last - 1, 0));
            return;
        }
        for (int k = first; k <= last; ++k) {
            const QModelIndex at = filterModel_->mapFromSource(gridModel_->index(k - 1, 0));
            if (at.isValid()) {
                selection.select(at, at);
            }
        }
    };
    // In runs: 32,767 icons picked are one range.
    for (const auto& [first, last] : EntryModel::runsOf(entries)) {
        // A run with either end outside 1..entryCount is dropped as a whole.
        if (isEntry(first) && isEntry(last)) {
            add(first, last);
        }
    }
    // Run quietly, so the grid's currentChanged handler does not move the lists while the pick is
    // rebuilt.
    changeGrid(
        [&] { grid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect); });
}

// Two or more picks ask for a bulk delete, exactly one asks for a single delete, and an empty pick
// does nothing.
void ExplorerPage::deletePicked() {
    const std::vector<int> entries = pickedEntries();
    if (entries.size() > 1) {
        emit deletePickedRequested(entries);
    } else if (entries.size() == 1) {
        emit deleteRequested(entries.front());
    }
}

// Object names such as "Label11" and "Command5_3" are the names scripts and tests find the
// controls by, so they must not change.
void ExplorerPage::buildWidgets() {
    using namespace pagewidgets;
    const auto& p = kPlaces;
    auto labelAt = [this](const char* name, const QString& caption, const TwipsRect& r) {
        return label(this, name, caption, r.left, r.top, r.width, r.height);
    };
    auto buttonAt = [this](const char* name, const QString& caption, const TwipsRect& r) {
        return button(this, name, caption, r.left, r.top, r.width, r.height);
    };
    headingLabel_ = heading(this, "Label11", tr(kepttexts::kExplorerHeading), p.heading.left,
                            p.heading.top, p.heading.width, p.heading.height);
    numberLabel_ = labelAt("Label14", tr("&Index:"), p.numberLabel);
    nameLabel_ = labelAt("Label12", tr("&Name (8 max):"), p.nameLabel);
    commentLabel_ = labelAt("Label13", tr("Comment (32):"), p.commentLabel);

    numberBox_ = new QComboBox(this);
    numberBox_->setObjectName(QStringLiteral("list0"));
    numberBox_->setGeometry(placed(p.numberBox));
    sortButton_ = buttonAt("Command5_3", tr("&Sort"), p.sortButton);
    deleteButton_ = buttonAt("Command5_1", tr("&Delete"), p.deleteButton);
    modifyButton_ = buttonAt("Command5_2", tr("&Modify"), p.modifyButton);
    // The object names scripts use to reach the menus' items.
    modifyAction_ = buttonAction(modifyButton_, "modifyMenuAction");
    deleteAction_ = buttonAction(deleteButton_, "deleteMenuAction");
    sortAction_ = buttonAction(sortButton_, "sortMenuAction");
    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName(QStringLiteral("Combo1"));
    nameBox_->setGeometry(placed(p.nameBox));
    commentField_ = field(this, "Text4_0", true, p.commentField.left, p.commentField.top,
                          p.commentField.width, p.commentField.height);
    pictureFrame_ = pictureFrame(this, "Picture3", p.pictureFrame.left, p.pictureFrame.top);
    previewBox_ = new IconCanvasWidget(pictureFrame_);
    previewBox_->setObjectName(QStringLiteral("Picture4_0"));
    // Offset by 8 pixels inside the frame that pictureFrame built.
    previewBox_->move(8, 8);
    doneButton_ = buttonAt("Command5_0", tr("D&one"), p.doneButton);
    gridLabel_ = labelAt("iconGridLabel", tr("&All icons:"), p.gridLabel);
    filterField_ = field(this, "iconFilter", false, p.filter.left, p.filter.top, p.filter.width,
                         p.filter.height);
    filterField_->setPlaceholderText(tr("Filter: name or comment contains"));
    filterField_->setAccessibleName(tr("Filter the icons"));
    filterField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_ = new IconGridView(this);
    grid_->setObjectName(QStringLiteral("iconGrid"));
    grid_->setGeometry(placed(p.grid));
    // Buddies make the mnemonics in "&Index:", "&Name" and "&All icons:" move focus to their
    // controls. The comment caption has no mnemonic, so it gets no buddy.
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
    // Done is both the main button and the back button, so confirming and going back both leave
    // through it.
    setMainButton(doneButton_);
    setBackButton(doneButton_);
    setFirstControls({numberBox_});
    magnifier_ = new IconMagnifier(this);

    numberModel_ = new EntryNumberModel(&document_.entries(), this);
    numberFilter_ = new IconFilterModel(EntryModel::FilterTextsRole, this);
    nameFilter_ = new IconFilterModel(EntryModel::FilterTextsRole, this);
    // Over the style the application uses, whichever it is.
    auto* dropDownStyle = new DropDownStyle(QStyleFactory::create(style()->name()));
    dropDownStyle->setParent(this);
    for (auto [box, model] :
         {std::pair<QComboBox*, QAbstractItemModel*>{numberBox_, numberModel_},
          std::pair<QComboBox*, QAbstractItemModel*>{nameBox_, &document_.entries()}}) {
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
    // The filter model is wired to the grid model from the start, but the grid begins on
    // gridModel_ itself. filterGrid switches between the two.
    gridModel_ = new IconGridModel(&document_.entries(), db_, drawer_, this);
    filterModel_ = new IconFilterModel(EntryModel::FilterTextsRole, this);
    filterModel_->setSourceModel(gridModel_);
    grid_->setModel(gridModel_);
}

void ExplorerPage::connectWidgets() {
    connect(previewBox_, &IconCanvasWidget::magnifyRequested, this, &ExplorerPage::magnify);
    // Between these two signals the lists keep their selection and the grid ignores changes to its
    // current index.
    connect(&document_, &IconDocument::aboutToChange, this, &ExplorerPage::holdSelection);
    connect(&document_, &IconDocument::changed, this, &ExplorerPage::releaseSelection);
    // Connects to the grid's current selection model. It must run again whenever filterGrid
    // replaces that model.
    followGridSelection();
    connect(filterField_, &QLineEdit::textChanged, this, &ExplorerPage::filterGrid);
    connect(gridModel_, &IconGridModel::moveRequested, this, &ExplorerPage::moveRequested);
    connect(gridModel_, &IconGridModel::moveManyRequested, this,
            &ExplorerPage::movePickedRequested);
    connect(numberList_, &DropDownList::selectionChanged, this, [this] {
        showEntryByNumber();
        updateEntryButtons();
    });
    connect(nameList_, &DropDownList::selectionChanged, this, [this] { showEntryByName(); });
    connect(doneButton_, &QPushButton::clicked, this, &ExplorerPage::doneRequested);
    connect(sortButton_, &QPushButton::clicked, this, &ExplorerPage::sortRequested);
    // Deletes the whole pick, not just the entry in the index list. The button does nothing while
    // the lists show no entry.
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        if (isEntry(currentEntry())) {
            deletePicked();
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
                // Skipped while the page itself moves the grid (gridQuiet_) and while the document
                // changes (holding_), so only user picks reach the lists.
                if (gridQuiet_ || holding_ || !current.isValid()) {
                    return;
                }
                const QModelIndex entry =
                    current.model() == filterModel_ ? filterModel_->mapToSource(current) : current;
                // Converts the 0-based source row to an entry number, then to that entry's row in
                // the index list, which may be filtered. A row of -1 clears the list's selection.
                numberList_->select(rowInList(numberBox_, entry.row() + 1));
            });
}

// Also callable directly with text. When the field differs, setting it raises textChanged, which
// calls this again to do the work. For example, filterGrid("ab") on an empty field sets the text
// and returns, and the second call filters.
void ExplorerPage::filterGrid(const QString& text) {
    if (filterField_->text() != text) {
        filterField_->setText(text); // comes back here through textChanged
        return;
    }
    const int current = currentEntry();
    // The entry is noted before the lists change. When the lists show none, shownEntry_ (the entry
    // in the preview) is used instead.
    const int k = isEntry(current) ? current : shownEntry_;
    filterModel_->setText(text);
    // Without a filter the grid reads its model directly: 32,767 icons pay for no mapping.
    QAbstractItemModel* wanted =
        text.isEmpty() ? static_cast<QAbstractItemModel*>(gridModel_) : filterModel_;
    // A new model gives the view a new selection model. The old one is deleted by hand because
    // setModel does not delete it, and the currentChanged handler is reconnected to the new one.
    if (grid_->model() != wanted) {
        QItemSelectionModel* old = grid_->selectionModel();
        changeGrid([&] { grid_->setModel(wanted); });
        delete old;
        followGridSelection();
    }
    // Among some of the icons, a place between two of them says nothing of the others.
    grid_->setDragEnabled(text.isEmpty());
    grid_->setAcceptDrops(text.isEmpty());
    filterLists(text, k);
    // When the remembered entry is filtered out of the index list, the first match is shown
    // instead. When no entry matches, the page keeps what it shows.
    if (isEntry(k) && rowInList(numberBox_, k) < 0 && numberBox_->count() > 0) {
        numberList_->select(0); // the entry shown is filtered out: the first match instead
    } else if (isEntry(k)) {
        showInGrid(k);
    }
}

// Gives both lists the same treatment the grid gets, in the same order of steps.
void ExplorerPage::filterLists(const QString& text, int k) {
    const bool on = !text.isEmpty();
    struct List {
        QComboBox* box;
        DropDownList* list;
        IconFilterModel* filter;
        QAbstractItemModel* model;
    };
    for (const List& l : {List{numberBox_, numberList_, numberFilter_, numberModel_},
                          List{nameBox_, nameList_, nameFilter_, &document_.entries()}}) {
        // hold and release wrap the model swap, and release reselects k's row in the new model.
        // That row is -1 when k is filtered out.
        l.list->hold();
        if (on) {
            if (l.filter->sourceModel() != l.model) {
                l.filter->setSourceModel(l.model);
            }
            l.filter->setText(text);
        }
        // Without a filter the list reads its model directly, as the grid does, and the filter
        // lets go of it: 32,767 entries pay for no mapping.
        QAbstractItemModel* wanted = on ? static_cast<QAbstractItemModel*>(l.filter) : l.model;
        if (l.box->model() != wanted) {
            l.box->setModel(wanted);
        }
        // Detaching the source once the filter is off means the filter no longer tracks changes to
        // the entries.
        if (!on && l.filter->sourceModel() != nullptr) {
            l.filter->setSourceModel(nullptr);
        }
        l.list->release(rowInList(l.box, k));
    }
    updateEntryButtons();
}

// Maps a list row to a 1-based entry number, or 0 when the row is out of range, such as -1 for no
// selection. For example, a filtered list showing entries 3 and 9 maps row 1 to 9.
int ExplorerPage::entryInList(const QComboBox* box, int row) const {
    if (row < 0 || row >= box->count()) {
        return 0;
    }
    if (auto* filter = qobject_cast<const IconFilterModel*>(box->model())) {
        return filter->mapToSource(filter->index(row, 0)).row() + 1;
    }
    return row + 1;
}

// The inverse of entryInList: it gives -1 when k is not an entry or is filtered out. In the
// example above, 9 maps to row 1 and 4 maps to -1.
int ExplorerPage::rowInList(const QComboBox* box, int k) const {
    if (!isEntry(k)) {
        return -1;
    }
    if (auto* filter = qobject_cast<const IconFilterModel*>(box->model())) {
        return filter->mapFromSource(filter->sourceModel()->index(k - 1, 0)).row();
    }
    return k - 1;
}

void ExplorerPage::updateEntryButtons() {
    // With a filter on, the lists may hold no entry: then there is none to delete or modify.
    const bool picked = isEntry(currentEntry());
    deleteButton_->setEnabled(picked);
    modifyButton_->setEnabled(picked);
}

// The grid fills the page's remaining width and height, less the margin, but never shrinks below
// its place in kPlaces.
void ExplorerPage::resizeEvent(QResizeEvent* event) {
    WizardPage::resizeEvent(event);
    const QRect smallest = placed(kPlaces.grid);
    grid_->setGeometry(smallest.left(), smallest.top(),
                       std::max(smallest.width(), width() - smallest.left() - twips(kGridMargin)),
                       std::max(smallest.height(), height() - smallest.top() - twips(kGridMargin)));
}

// Entry numbers are 1-based, so an empty database has no entries.
bool ExplorerPage::isEntry(int k) const {
    return k >= 1 && k <= db_.entryCount();
}

void ExplorerPage::setCommentCaption(const QString& caption) {
    commentLabel_->setText(pagewidgets::translatedCommentCaption(caption));
    pagewidgets::nameAfter(commentField_, commentLabel_);
}

// Gives 0 when the index list has no selection or shows no entries.
int ExplorerPage::currentEntry() const {
    return entryInList(numberBox_, numberList_->selectedIndex());
}

void ExplorerPage::selectFirstEntry() {
    numberList_->select(0);
    nameList_->select(0);
}

// shownEntry_ is reset first, so that after selecting the name the code can tell whether that
// selection already displayed k.
void ExplorerPage::showEntryByNumber() {
    const int k = currentEntry();
    if (!isEntry(k)) {
        return;
    }
    shownEntry_ = 0;
    nameList_->select(rowInList(nameBox_, k));
    // Selecting the name shows the same entry already; showing it twice would only repeat a
    // message about its picture.
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

// Mirrors showEntryByNumber, starting from the name list.
void ExplorerPage::showEntryByName() {
    const int k = entryInList(nameBox_, nameList_->selectedIndex());
    if (!isEntry(k)) {
        return;
    }
    shownEntry_ = 0;
    numberList_->select(rowInList(numberBox_, k));
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

// shownEntry_ is set before drawing, which lets the other list's handler see that k is already on
// display.
void ExplorerPage::showEntry(int k) {
    shownEntry_ = k;
    const IconEntry& entry = db_.entry(k);
    commentField_->setText(CalcCharset::toText(entry.comment));
    drawer_.draw(previewBox_, entry.iconFile);
    previewBox_->setIconName(CalcCharset::toText(entry.name));
    showInGrid(k);
}

void ExplorerPage::showInGrid(int k) {
    QModelIndex at = gridModel_->index(k - 1, 0);
    if (grid_->model() == filterModel_) {
        at = filterModel_->mapFromSource(at);
        if (!at.isValid()) {
            return; // filtered out: the grid keeps what it shows
        }
    }
    // The current index is only reset when it differs, and ClearAndSelect drops any multi-pick,
    // whatever modifier keys are held.
    if (grid_->currentIndex() != at) {
        // Whatever keys are held meanwhile: a pick in the lists picks that icon alone.
        changeGrid([&] {
            grid_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        });
    }
    // Scrolls every time, even when the grid was already on k.
    grid_->scrollTo(at);
}

// Restores the previous flag rather than clearing it, so nested calls stay quiet until the
// outermost one ends.
void ExplorerPage::changeGrid(const std::function<void()>& change) {
    const bool wasQuiet = gridQuiet_;
    gridQuiet_ = true;
    change();
    gridQuiet_ = wasQuiet;
}

void ExplorerPage::holdSelection() {
    holding_ = true;
    numberList_->hold();
    nameList_->hold();
}

void ExplorerPage::releaseSelection() {
    // An index still inside the list is kept, and anything else becomes no selection. For example,
    // if index 9 of 10 is selected and one entry is deleted, the list has 9 rows and the selection
    // becomes -1.
    auto kept = [](const QComboBox* box, int index) { return index < box->count() ? index : -1; };
    numberList_->release(kept(numberBox_, numberList_->selectedIndex()));
    nameList_->release(kept(nameBox_, nameList_->selectedIndex()));
    holding_ = false;
    updateEntryButtons();
}

// Called after an edit with the entry to show. A hidden page does nothing, and an emptied database
// leaves the page by clicking Done.
void ExplorerPage::showAfterChange(int k) {
    if (isHidden()) {
        return;
    }
    if (db_.entryCount() == 0) {
        doneButton_->click();
        return;
    }
    // Clamped into range. For example, entry 12 with 10 entries left becomes 10.
    const int wanted = std::clamp(k, 1, db_.entryCount());
    int row = rowInList(numberBox_, wanted);
    if (row < 0) {
        // Filtered out: the next match after it, or the last one before it.
        row = 0;
        // Stops at the first match at or after the wanted entry, or at the last row. For example,
        // with matches 2, 5 and 8, wanted 6 gives row 2 (entry 8), and wanted 9 also gives row 2.
        while (row < numberBox_->count() - 1 && entryInList(numberBox_, row) < wanted) {
            ++row;
        }
        // Only possible when the list is empty, since the scan never passes the last row.
        if (row >= numberBox_->count()) {
            // Nothing matches: the lists hold no entry, the page shows the one asked for.
            numberList_->select(-1);
            nameList_->select(-1);
            showEntry(wanted);
            updateEntryButtons();
            return;
        }
    }
    if (numberList_->selectedIndex() == row) {
        // Selecting the same row again may raise no change signal, so the entry is shown directly.
        showEntryByNumber(); // the number stays; the entry it stands for may be another one
    } else {
        numberList_->select(row);
    }
    // An edit that left several icons picked gets that pick restored in the grid.
    if (!document_.pickedAfterChange().empty()) {
        pickEntries(document_.pickedAfterChange());
    }
}

void ExplorerPage::magnify() {
    if (const int k = currentEntry(); isEntry(k)) {
        // The magnifier gets the entry's name and comment when the index list shows an entry, and
        // empty texts otherwise.
        magnifier_->showIcon(previewBox_->canvas().image(), CalcCharset::toText(db_.entry(k).name),
                             CalcCharset::toText(db_.entry(k).comment));
    } else {
        magnifier_->showIcon(previewBox_->canvas().image(), {}, {});
    }
}
