/*
 * Forwards count and wait-picture requests to the controls stored by bindList, which must supply a
 * wait picture before showWaitPicture runs; the count box may be null.
 */
#include "designs/ownerlist.h"

#include "platform/waitpicture.h"

#include <QLineEdit>

void OwnerList::setCount(int count)
{
    if (m_countBox)
        m_countBox->setText(QString::number(count));
}

void OwnerList::showWaitPicture(bool shown)
{
    if (shown)
        m_waitPicture->appear();
    else
        m_waitPicture->hide();
}

void OwnerList::bindList(sheet::SheetGrid *grid, QLineEdit *countBox, WaitPicture *waitPicture)
{
    m_grid = grid;
    m_countBox = countBox;
    m_waitPicture = waitPicture;
}
