/*
 * Runs a modal search pop-up for an opener's box. open() stores the opener's statement and target
 * label in two shared variables, places the window and starts the first search; after that, each
 * change of the text runs search() again and refills the grid. Enter or Down moves the focus from
 * the text to the grid, where Enter or a double click calls pick(). pick() writes the code into
 * the target label and closes, which ends open().
 */
#include "grids/form001.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "core/sqldialect.h"
#include "grids/gridlayout.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keyhandover.h"
#include "platform/keypreview.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

// For table t with columns a, b and c, the result filters on "b like ? escape '!'" and orders by
// b, a. The question mark stays in the text so that search() can bind the typed pattern instead of
// joining it into the SQL.
QString PickerStatement(const QString &table, const QString &codeColumn,
                        const QString &searchedColumn, const QString &nameColumn)
{
    // Ordered by what is searched, so both engines list the rows alike.
    return QStringLiteral("select %1 as Item from %2 where %3 like ? escape '!' order by %3, %4")
        .arg(SqlDialect::tabJoined({codeColumn, searchedColumn, nameColumn}), table, searchedColumn, codeColumn);
}

Form001::Form001()
    : Label1(new QLabel(QStringLiteral("拼音码(包含于)")))
    , Label2(new QLabel(QStringLiteral("×")))
    , Text(new QLineEdit)
    , Grid1(new sheet::SheetGrid)
    , m_keys(new KeyPreview(this))
{
    setObjectName(QStringLiteral("Form001"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(Twips::size(4215, 4785));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Text->setObjectName(QStringLiteral("Text"));
    Grid1->setObjectName(QStringLiteral("Grid1"));
    createLayout();
    createGrid();
    connectSearch();
}

void Form001::createLayout()
{
    auto *strip = new QFrame;
    strip->setAutoFillBackground(true);
    QPalette stripColors = strip->palette();
    stripColors.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight));
    strip->setPalette(stripColors);
    for (QLabel *label : {Label1, Label2}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
    }
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setCursor(Qt::PointingHandCursor);
    // Label2 is a plain label that serves as the close button; its mouse release is caught in
    // eventFilter().
    Label2->installEventFilter(this);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 2, 4, 2);
    stripLayout->addWidget(Label1);
    stripLayout->addStretch();
    stripLayout->addWidget(Label2);

    Text->setFont(QFont(QStringLiteral("宋体"), 10));
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(Text);
    frameLayout->addWidget(Grid1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(frame, 1);
}

void Form001::createGrid()
{
    Grid1->applyListPreset();
    Grid1->setRows(1);
    Grid1->setCols(4);
    // The caption row exists but has no height. Data therefore starts at row 1, and a row count of
    // 1 means an empty list.
    Grid1->setRowHeight(0, 0);
    Grid1->setDefaultRowHeight(23);
    Grid1->setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    ApplyListColors(*Grid1);
    const int options[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        Grid1->setDialogGridOption(i + 1, options[i]);
    // Column 1 carries the code that pick() reads and stays hidden along with column 0; only the
    // searched value and the name are visible.
    const int widths[] = {0, 0, 100, 150};
    for (int c = 0; c < 4; ++c)
        Grid1->setColumnWidth(c, widths[c]);
    // Entering the grid makes row 1 current, so Enter picks the row it shows
    // highlighted.
    Grid1->setCurrentOnFocus(true);
}

void Form001::connectSearch()
{
    auto *fields = new FieldOrder(this);
    fields->setEntry(Text, FieldOrder::Entry::CaretAfterText);
    connect(Text, &QLineEdit::textChanged, this, &Form001::search);
    Text->installEventFilter(this);
    connect(Grid1, &sheet::SheetGrid::gotFocus, this, [this] { highlight(1); });
    // CurrentRow follows the grid's current cell and is what pick() goes by, not the highlighted
    // range.
    connect(Grid1, &sheet::SheetGrid::currentCellChanged, this, [this](int row, int) {
        CurrentRow = row;
        highlight(row);
    });
    connect(Grid1, &sheet::SheetGrid::doubleClicked, this, [this](int, int) { pick(); });
    connect(Grid1, &sheet::SheetGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            pick();
    });
    m_keys->map(Qt::Key_Escape, [this] { close(); });
}

void Form001::load()
{
}

// The length test turns away keys that produce no text as well as longer input. The ranges are
// plain ASCII: "7" and "b" open the picker, while a space or an accented letter does not.
bool Form001::opensFor(const QString &typed)
{
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    return digit || letter;
}

void Form001::open(QWidget *openerWindow, QWidget *box, bool numberBox, const QString &statement,
                   ParameterLabel *target, const QString &typed)
{
    Form001 *picker = WindowRegistry::get<Form001>();
    if (numberBox)
        picker->Label1->setText(QStringLiteral("编码(包含于)"));
    // The box's corner is taken relative to the window and added to the window's global position.
    // The picker then goes below the box's bottom edge, with the offsets of 30 and 470 converted
    // from twips to pixels.
    const QPoint boxInWindow = box->mapTo(openerWindow, QPoint(0, 0));
    const QPoint windowTopLeft = openerWindow->mapToGlobal(QPoint(0, 0));
    picker->move(windowTopLeft.x() + boxInWindow.x() + Twips::toPixels(30),
                 windowTopLeft.y() + boxInWindow.y() + box->height() + Twips::toPixels(470));
    // Both variables must be set before setText() below, because the text change runs search() at
    // once and search() uses PickerSqlPrefix.
    PickerSqlPrefix = statement;
    PickerTarget = target;
    // An empty search is contained in every text: the picker opened without
    // a typed character lists every row at once.
    const bool unchanged = picker->Text->text() == typed;
    // QLineEdit emits textChanged only when the text differs. Typing "b" into an empty box
    // therefore searches by the signal, while an empty text needs the direct call below; testing
    // beforehand keeps it to one search.
    picker->Text->setText(typed);
    if (unchanged)
        picker->search(typed);
    // The keys typed on while the picker opens belong to its search.
    const KeyHandOver handOver(picker, picker->Text, openerWindow);
    picker->exec();
}

bool Form001::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    if (watched == Text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            // Moving the focus makes row 1 current, so a second Enter, now received by the grid,
            // picks that row.
            Grid1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form001::search(const QString &text)
{
    DbScope scope;
    // The typed text matches as plain text: LIKE's own wildcards are escaped.
    QString literal = text;
    // The escape character is doubled first; done last, it would also double the marks just placed
    // before % and _. Typing 5%_! gives 5!%!_!! and is bound as %5!%!_!!%.
    literal.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    DbResult rows = RunSql(scope, PickerSqlPrefix, {QLatin1Char('%') + literal + QLatin1Char('%')});
    // The old rows and CurrentRow are cleared before the result is tested, so after a failed query
    // pick() cannot take a row from the previous search.
    Grid1->setRows(1);
    CurrentRow = 0;
    if (!rows) {
        ShowDatabaseFailure(rows);
        return;
    }
    for (; !rows->eof(); rows->moveNext())
        Grid1->addItem(rows->field(0).toString(), false);
    Grid1->refresh();
    rows->close();
}

void Form001::highlight(int row)
{
    // The focus handler asks for row 1 even when the list is empty, and the header row can become
    // current too; both cases leave the selection alone.
    if (Grid1->rows() > 1 && row >= 1)
        Grid1->selectRange(row, 0, row, 3);
}

void Form001::pick()
{
    // Nothing is chosen while no data row is current.
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return;
    const QString code = Grid1->cellText(CurrentRow, 1);
    // The target is a QPointer, which turns null if the opener's label has been destroyed; the
    // pick then only closes the window.
    if (PickerTarget)
        PickerTarget->setText(code);
    // Reset before closing, so a further pick() arriving meanwhile stops at the range check.
    CurrentRow = 0;
    close();
}
