#include "systemfixture.h"
#include "windowroutes.h"

#include "support/messagescript.h"

#include "app/mdimain.h"
#include "designs/recorddialog.h"

#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// What a user types over a box's text: digits, which every box takes; into
// a combo box letters that begin none of its items.
QString newValue(const QWidget *box)
{
    return qobject_cast<const QComboBox *>(box) ? QStringLiteral("qz9") : QStringLiteral("75");
}

// The field that has the focus: a combo box while its list is open.
QWidget *focusedField()
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *popup = focus ? focus->window() : nullptr;
    if (popup && popup->windowType() == Qt::Popup) {
        if (auto *combo = qobject_cast<QComboBox *>(popup->parentWidget()))
            return combo;
    }
    return focus;
}

// Keys as a user presses them: to whatever has the focus, the open list of
// a combo box included.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

void typeKeys(const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The boxes of a record dialog where a typed letter or digit opens a picker
// or runs the field's own key rule.
QStringList keyHookBoxes(QWidget *window)
{
    QStringList names;
    if (auto *dialog = qobject_cast<RecordDialog *>(window)) {
        for (const RecordField &f : dialog->descriptor().fields) {
            if (!f.choice && !f.date && (!f.picker.table.isEmpty() || f.onKeyPress))
                names.append(dialog->Text.at(size_t(f.box))->objectName());
        }
    }
    return names;
}

QString nameOf(const QWidget *w)
{
    return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("nothing");
}

bool inside(const QWidget *window, const QWidget *w)
{
    return w && (w == window || window->isAncestorOf(w));
}

// A list that opens on focus does so a moment after the focus arrives.
void listSettled(QComboBox *)
{
    QTest::qWait(30);
}

// Walks the Enter chain from the focused field to the main button: in a box
// holding text the text is selected from the start, and what is typed
// replaces it; in a combo box with items, Down then one Enter takes the
// item after the one shown (the first in an empty box) and moves on.
QStringList walkChain(QWidget *window, const QStringList &pickerBoxes, int &checks)
{
    QStringList faults;
    QList<QWidget *> visited;
    for (int step = 0; step < 60; ++step) {
        QWidget *field = focusedField();
        if (!inside(window, field)) {
            faults.append(QStringLiteral("the focus left the window for %1").arg(nameOf(field)));
            break;
        }
        if (qobject_cast<QPushButton *>(field) || visited.contains(field))
            break;
        visited.append(field);
        const QString where = nameOf(field) + QStringLiteral(": ");

        if (auto *combo = qobject_cast<QComboBox *>(field)) {
            listSettled(combo);
            QLineEdit *edit = combo->lineEdit();
            if (edit && !edit->text().isEmpty()) {
                const QString held = edit->text();
                if (edit->selectedText() != held.left(100) || edit->selectionStart() != 0)
                    faults.append(where + QStringLiteral("\"%1\" entered with \"%2\" selected").arg(held, edit->selectedText()));
                const QString value = newValue(combo);
                typeKeys(value);
                ++checks;
                if (edit->text() != value)
                    faults.append(where + QStringLiteral("typing %1 over \"%2\" gave \"%3\"").arg(value, held, edit->text()));
                for (int i = 0; i < value.size(); ++i)
                    press(Qt::Key_Backspace);
            }
            if (combo->count() == 0) {
                press(Qt::Key_Return);
                continue;
            }
            const int shown = edit ? combo->findText(edit->text()) : combo->currentIndex();
            const QString expected = combo->itemText(std::min(shown + 1, combo->count() - 1));
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            ++checks;
            if (combo->currentText() != expected)
                faults.append(where + QStringLiteral("Down and Enter took \"%1\", not \"%2\"").arg(combo->currentText(), expected));
            if (QApplication::focusWidget() == combo || combo->view()->isVisible())
                faults.append(where + QStringLiteral("one Enter did not move on"));
            continue;
        }

        auto *edit = qobject_cast<QLineEdit *>(field);
        if (edit && !edit->isReadOnly()) {
            QTest::qWait(30);
            const QString held = edit->text();
            if (edit->selectedText() != held.left(100) || (!held.isEmpty() && edit->selectionStart() != 0))
                faults.append(where + QStringLiteral("\"%1\" entered with \"%2\" selected").arg(held, edit->selectedText()));
            else if (!pickerBoxes.contains(edit->objectName())) {
                const QString value = newValue(edit);
                typeKeys(value);
                ++checks;
                if (edit->text() != value)
                    faults.append(where + QStringLiteral("typing %1 over \"%2\" gave \"%3\"").arg(value, held, edit->text()));
            }
        }
        press(Qt::Key_Return);
    }
    QStringList chain;
    for (const QWidget *field : std::as_const(visited))
        chain.append(field->objectName());
    qInfo("Enter chain: %s", qPrintable(chain.join(QStringLiteral(", "))));
    if (visited.isEmpty())
        faults.append(QStringLiteral("no field had the focus, %1 had").arg(nameOf(QApplication::focusWidget())));
    return faults;
}

struct Walk
{
    const char *route;             // the window tour's route to the window
    QStringList pickerBoxes = {};  // where a typed letter opens a picker
    QStringList starts = {};       // further fields a chain starts from
    QStringList lists = {};        // tables of two rows first, which fill lists
};

const QList<Walk> &walks()
{
    static const QList<Walk> all{
        // Add, modify and category dialogs.
        {"原料属性添加"}, {"原料属性修改"}, {"原料类别添加", {}, {}, {"yllb_table"}}, {"原料类别修改"},
        {"产品属性添加"}, {"产品属性修改"}, {"产品类别添加", {}, {}, {"cplb_table"}}, {"产品类别修改"},
        {"地区添加", {}, {}, {"dq_table"}}, {"地区修改"}, {"仓位添加", {}, {}, {"ckcw_table"}}, {"仓位修改"},
        {"客户添加"}, {"客户修改"}, {"供应商添加"}, {"供应商修改"},
        {"样板记录添加"}, {"样板记录修改"}, {"入库原料添加"}, {"入库原料修改"},
        {"menu 用户添加"},
        {"样式类别添加"}, {"体积样式添加"}, {"尺寸样式添加"}, {"任务数量"},
        // Query dialogs.
        {"原料属性查询"}, {"产品属性查询"}, {"客户查询"}, {"供应商查询"}, {"配方产品查询"}, {"样板记录查询"},
        {"指令单查询条件"},
        // Document windows.
        {"menu 生产指令单", {"Text(4)", "Text(5)"}, {}, {"sccj_table"}},
        {"指令单查看", {}, {"Combo(0)"}, {"sccj_table"}},
        {"配方修改"},
        {"采购入库", {"Text(4)", "Text(5)"}},
        {"选取样式", {"Text(3)", "Text(4)"}, {"Text(0)"}},
        {"汇总统计条件", {"TXT_cpmc"}, {}, {"sccj_table"}},
    };
    return all;
}

} // namespace

// Along every window's Enter chain, by real keys: typing replaces what a
// box holds, and one Enter takes a list's item and moves on.
class KeyboardWalkTests : public QObject
{
    Q_OBJECT

private slots:
    void firstFocusIsInTheWindowWithItsTextSelected_data();
    void firstFocusIsInTheWindowWithItsTextSelected();
    void typingReplacesAndOneEnterMovesOn_data();
    void typingReplacesAndOneEnterMovesOn();
};

void KeyboardWalkTests::firstFocusIsInTheWindowWithItsTextSelected_data()
{
    QTest::addColumn<int>("route");
    for (int i = 0; i < windowRoutes().size(); ++i)
        QTest::newRow(windowRoutes().at(i).name) << i;
}

// Every way into every window, the test giving no focus and activating
// nothing: the window has the focus, and a box that holds text has it
// selected from the start, so that typing replaces it.
void KeyboardWalkTests::firstFocusIsInTheWindowWithItsTextSelected()
{
    QFETCH(int, route);
    const Route &r = windowRoutes().at(route);
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    MessageScript script;
    if (r.before) {
        r.before(session.main());
        if (QTest::currentTestFailed())
            return;
    }
    QString fault;
    QString seen;
    const bool shown = whileWindowShown(
        QString::fromLatin1(r.window), [&] { r.last(session.main()); },
        [&](QWidget *window) {
            QWidget *field = focusedField();
            seen = nameOf(field);
            // A picture with nothing to type into takes no focus.
            const QList<QWidget *> controls = window->findChildren<QWidget *>();
            const bool takesFocus = std::any_of(controls.begin(), controls.end(), [](const QWidget *c) {
                return c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus;
            });
            if (!takesFocus)
                return;
            if (!inside(window, field)) {
                fault = QStringLiteral("the focus is in %1").arg(nameOf(field));
                return;
            }
            auto *combo = qobject_cast<QComboBox *>(field);
            QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(field);
            if (!edit || edit->isReadOnly() || edit->text().isEmpty())
                return;
            const QString held = edit->text();
            // The picker's search box goes on after the typed key instead.
            if (window->objectName() == u"Form001" && edit->objectName() == u"Text") {
                if (edit->hasSelectedText() || edit->cursorPosition() != std::min(100, int(held.size())))
                    fault = QStringLiteral("search box \"%1\": the caret is not after the text").arg(held);
                return;
            }
            if (edit->selectionStart() != 0 || edit->selectedText() != held.left(100))
                fault = QStringLiteral("%1: \"%2\" entered with \"%3\" selected")
                            .arg(nameOf(field), held, edit->selectedText());
        },
        r.close);
    QVERIFY2(shown, r.window);
    qInfo("first focus: %s", qPrintable(seen));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void KeyboardWalkTests::typingReplacesAndOneEnterMovesOn_data()
{
    QTest::addColumn<int>("walk");
    for (int i = 0; i < walks().size(); ++i)
        QTest::newRow(walks().at(i).route) << i;
}

void KeyboardWalkTests::typingReplacesAndOneEnterMovesOn()
{
    QFETCH(int, walk);
    const Walk &w = walks().at(walk);
    const Route *route = windowRoute(w.route);
    QVERIFY2(route, w.route);
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    // A walk along the fields raises no message.
    MessageScript script;
    for (const QString &table : w.lists)
        QVERIFY(storeSampleRows(table, 2, 500));
    if (route->before) {
        route->before(session.main());
        if (QTest::currentTestFailed())
            return;
    }
    QStringList faults;
    QStringList strangers;
    int checks = 0;
    const bool shown = whileWindowShown(
        QString::fromLatin1(route->window), [&] { route->last(session.main()); },
        [&](QWidget *window) {
            // A window a typed key opened (a picker the table does not name)
            // is closed and reported, so that the walk goes on.
            QTimer watch;
            watch.setInterval(50);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal != window && !inside(window, modal)) {
                    strangers.append(modal->objectName());
                    modal->close();
                }
            });
            watch.start();
            // The window the route opened has the focus by itself.
            if (!inside(window, focusedField())) {
                faults.append(QStringLiteral("the window opened with the focus in %1").arg(nameOf(focusedField())));
                return;
            }
            QStringList pickers = w.pickerBoxes + keyHookBoxes(window);
            faults += walkChain(window, pickers, checks);
            for (const QString &start : w.starts) {
                auto *field = window->findChild<QWidget *>(start);
                QVERIFY2(field, qPrintable(start));
                field->setFocus(Qt::OtherFocusReason);
                faults += walkChain(window, pickers, checks);
            }
        },
        route->close);
    QVERIFY2(shown, route->window);
    qInfo("%d boxes typed over or lists chosen from", checks);
    QVERIFY(checks > 0);
    QVERIFY2(strangers.isEmpty(), qPrintable(strangers.join(u',')));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(script.messages().isEmpty(), qPrintable(script.messages().join(u'\n')));
}

QObject *makeKeyboardWalkTests()
{
    return new KeyboardWalkTests;
}

#include "tst_keyboardwalk.moc"
