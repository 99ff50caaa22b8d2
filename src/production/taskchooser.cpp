/*
 * Fills in the product code and caller tag before exec(), because that call blocks until the
 * chooser closes.
 */
#include "production/taskchooser.h"

#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "production/form4002.h"

void OpenTaskChooser(const QString &productCode, const QString &callerTag)
{
    Form4002 *chooser = WindowRegistry::get<Form4002>();
    chooser->cp_code->setText(productCode);
    chooser->Label14->setText(callerTag);
    chooser->exec();
}
