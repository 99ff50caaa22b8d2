#include "app/windowopeners.h"

#include "app/form005.h"
#include "app/form006.h"
#include "app/form007.h"
#include "app/form100.h"
#include "app/mdimain.h"
#include "core/session.h"
#include "formulas/form3001.h"
#include "materials/form1001.h"
#include "materials/form1005.h"
#include "partners/form1011.h"
#include "partners/form1015.h"
#include "platform/windowregistry.h"
#include "printing/form003.h"
#include "printing/form9001.h"
#include "products/form1030.h"
#include "products/form1034.h"
#include "reference/form1008.h"
#include "reference/form1009.h"
#include "reference/form1010.h"
#include "reference/form1019.h"
#include "reference/form1037.h"
#include "orders/form4001.h"
#include "review/form4007.h"
#include "samples/form5001.h"
#include "purchasing/form2001.h"
#include "statistics/form4010.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

template<class W>
QWidget *refer()
{
    return WindowRegistry::get<W>();
}

void writeCurrentUser(QWidget *window)
{
    static_cast<Form006 *>(window)->Text[0]->setText(Session::userName());
}

void openAsNewOrder(QWidget *window)
{
    auto *order = static_cast<Form4001 *>(window);
    order->Text.at(2)->setText(Session::userName());
    order->Combo4->setEditText(QStringLiteral("新单据"));
}

void openAsNewReceipt(QWidget *window)
{
    static_cast<Form2001 *>(window)->Combo4->setEditText(QStringLiteral("新单据"));
}

// Every window that the menu or the console opens. A window joins the
// program by naming its refer<> here (and its prepare, if its openers write
// into it first); until then its entries and tiles stay disabled.
//
// Openers that write first: Form006 gets the current user in Text(0);
// Form4001 opens as a new order, its maker Text(2) the current user and
// Combo4 "新单据"; Form2001 opens as a new receipt, Combo4 "新单据".
const WindowOpener openers[] = {
    {u"Form003", ShowAs::Separate, refer<Form003>, nullptr},
    {u"Form005", ShowAs::Separate, refer<Form005>, nullptr},
    {u"Form006", ShowAs::Separate, refer<Form006>, writeCurrentUser},
    {u"Form007", ShowAs::Modal, refer<Form007>, nullptr},
    {u"Form100", ShowAs::Child, refer<Form100>, nullptr},
    {u"Form1001", ShowAs::MaximisedChild, refer<Form1001>, nullptr},
    {u"Form1005", ShowAs::MaximisedChild, refer<Form1005>, nullptr},
    {u"Form1008", ShowAs::MaximisedChild, refer<Form1008>, nullptr},
    {u"Form1009", ShowAs::Modal, refer<Form1009>, nullptr},
    {u"Form1010", ShowAs::Modal, refer<Form1010>, nullptr},
    {u"Form1011", ShowAs::MaximisedChild, refer<Form1011>, nullptr},
    {u"Form1015", ShowAs::MaximisedChild, refer<Form1015>, nullptr},
    {u"Form1019", ShowAs::MaximisedChild, refer<Form1019>, nullptr},
    {u"Form1030", ShowAs::MaximisedChild, refer<Form1030>, nullptr},
    {u"Form1034", ShowAs::MaximisedChild, refer<Form1034>, nullptr},
    {u"Form1037", ShowAs::Separate, refer<Form1037>, nullptr},
    {u"Form2001", ShowAs::MaximisedChild, refer<Form2001>, openAsNewReceipt},
    {u"Form3001", ShowAs::MaximisedChild, refer<Form3001>, nullptr},
    {u"Form4001", ShowAs::MaximisedChild, refer<Form4001>, openAsNewOrder},
    {u"Form4007", ShowAs::MaximisedChild, refer<Form4007>, nullptr},
    {u"Form4010", ShowAs::MaximisedChild, refer<Form4010>, nullptr},
    {u"Form5001", ShowAs::MaximisedChild, refer<Form5001>, nullptr},
};

// The print view that a printing window refers to is a child window of the
// main window while there is one.
const bool printViewShownAsChild = (form9001::setShowHook([](form9001 *view) {
                                        if (MDImain *main = WindowRegistry::find<MDImain>())
                                            main->showWindow(view, ShowAs::Child);
                                        else
                                            view->show();
                                    }),
                                    true);

} // namespace

namespace WindowOpeners {

const WindowOpener *find(QStringView window)
{
    for (const WindowOpener &opener : openers) {
        if (opener.window == window)
            return &opener;
    }
    return nullptr;
}

bool canOpen(QStringView window)
{
    const WindowOpener *opener = find(window);
    return opener && opener->refer;
}

QWidget *open(QStringView window)
{
    const WindowOpener *opener = find(window);
    if (!opener || !opener->refer)
        return nullptr;
    QWidget *target = opener->refer();
    if (opener->prepare)
        opener->prepare(target);
    return WindowRegistry::get<MDImain>()->showWindow(target, opener->showAs);
}

} // namespace WindowOpeners
