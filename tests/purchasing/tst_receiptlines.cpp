#include "receiptfixtures.h"

class ReceiptLineTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }
    void placeholder() {}
};

QObject *makeReceiptLineTests()
{
    return new ReceiptLineTests;
}

#include "tst_receiptlines.moc"
