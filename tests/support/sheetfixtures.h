#pragma once

#include "support/orderfixtures.h"
#include "core/programfolder.h"
#include "printing/form9001.h"

#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"

#include <QDateEdit>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

// The fixture order of the sheet tests: a product with three formula
// lines, a two-line process text and a remark with an apostrophe, in a
// window whose number and dates are fixed so the sheets can be compared.
namespace sheetfixture {

// The shipped order sheet templates in the test database's program
// folder, with its Temp and picture folders; the print view goes with it.
class SheetFolder
{
public:
    SheetFolder()
    {
        const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
        QDir folder(ProgramFolder::file(QString()));
        for (const char *sub : {"grid", "Temp", "picture"})
            folder.mkpath(QLatin1String(sub));
        for (const char *name : {"scd.cel", "scd_tx.cel"}) {
            const QString target = file(QStringLiteral("grid/") + QLatin1String(name));
            QFile::copy(source.filePath(QStringLiteral("grid/") + QLatin1String(name)), target);
            QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    ~SheetFolder()
    {
        if (form9001 *view = WindowRegistry::find<form9001>()) {
            view->setBuilding(false);
            delete view;
        }
    }
    SheetFolder(const SheetFolder &) = delete;
    SheetFolder &operator=(const SheetFolder &) = delete;

    QString path() const { return ProgramFolder::file(QString()); }
    QString file(const QString &name) const { return ProgramFolder::file(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};

inline const QString productCode = testCode(100);

inline QVariantList product()
{
    return {productCode, QStringLiteral("CP01"), QStringLiteral("石英石板"), QString(), QString(), QString(), QString(),
            QString(), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), QString(),
            QString(), QStringLiteral("SYSB"), 1.0, 2500.0, QStringLiteral("立方米"), QStringLiteral("千克"),
            QStringLiteral("先混料\n再压制成型")};
}

inline QVariantList formulaLine(int n, double share)
{
    return {testCode(200 + n), QStringLiteral("0%1").arg(n), QStringLiteral("YL%1").arg(n),
            QStringLiteral("原料%1").arg(n), QStringLiteral("别名%1").arg(n), share, QStringLiteral("XH%1").arg(n),
            QStringLiteral("GG%1").arg(n), QStringLiteral("产地%1").arg(n), QString(), QStringLiteral("千克"),
            QString(), QString(), productCode, 1.0};
}

// The material grid's settings: the shipped captions in another order,
// `captions` naming which and in what order.
inline QList<QVariantList> materialSettings(const QStringList &captions)
{
    static const QMap<QString, QString> alignment{{"序号", "M"},   {"编号", "L"},     {"原料名称", "L"}, {"别名", "L"},
                                                  {"百分比", "R"}, {"用量", "R"},     {"计量单位", "M"}, {"型号", "L"},
                                                  {"规格", "L"},   {"产地", "L"}};
    QList<QVariantList> rows;
    for (int i = 0; i < captions.size(); ++i)
        rows.append({QString::number(12 + i), captions.at(i), alignment.value(captions.at(i), QStringLiteral("L")),
                     QStringLiteral("T"), 60, QStringLiteral("text")});
    return rows;
}

inline const QStringList reorderedCaptions{"产地", "序号", "用量", "原料名称", "编号", "备注",
                                           "别名", "百分比", "计量单位", "规格", "型号"};

inline QStringList task(int n, const QString &category, const QString &style, const QString &length)
{
    const bool sized = !length.isEmpty();
    return {testCode(900 + n), category, style, QStringLiteral("客户%1").arg(n), QStringLiteral("%1").arg(n + 1),
            length, sized ? QStringLiteral("500") : QString(), sized ? QStringLiteral("20") : QString(),
            QStringLiteral("0.010"), QString::number(0.01 * (n + 1), 'f', 3), QStringLiteral("立方米"),
            QStringLiteral("25.00"), QStringLiteral("%1.00").arg(25 * (n + 1)), QStringLiteral("千克")};
}

// The largest values and longest names an order sheet must show whole:
// weights to 9999999.99, volumes to 99999.999, quantities to 32767,
// dimensions to 99999, names of 20 characters, style names of 12.
namespace extreme {
inline const QString customer = QStringLiteral("厦门鑫磊装饰工程有限公司第二分公司华东部");
inline const QString style = QStringLiteral("圆角台面板加厚型特制款式");
inline const QString material = QStringLiteral("不饱和聚酯树脂型号高强度耐候透明级别产品");
inline const QString weight = QStringLiteral("9999999.99");
inline const QString volume = QStringLiteral("99999.999");

inline QStringList task(int n)
{
    return {testCode(900 + n), QStringLiteral("方形"), style, customer, QStringLiteral("32767"),
            QStringLiteral("99999"), QStringLiteral("99999"), QStringLiteral("99999"), volume, volume,
            QStringLiteral("立方厘米"), weight, weight, QStringLiteral("千克")};
}

// Model numbers that read as others when cut, and a material code of
// twelve digits that is a text, not a number.
inline const QStringList models{QStringLiteral("UPR-196"), QStringLiteral("SQ-4070"), QStringLiteral("MEKP-M50")};
inline const QString materialCode = QStringLiteral("123456789012");
inline const QString productName = QStringLiteral("高强度耐候人造石英石台面板材加厚特制型号");
inline const QString remark = QStringLiteral("急单：客户要求三日内交货，边角须打磨圆滑，包装加厚防潮并贴好标签，另附质检报告书");

inline QVariantList formulaLine(int n, double share, const QString &model = QStringLiteral("40-70目"),
                                const QString &code = QString())
{
    return {testCode(200 + n), QStringLiteral("0%1").arg(n), code.isEmpty() ? QStringLiteral("YL-00000%1").arg(n) : code,
            material, QStringLiteral("聚酯树脂透明级"), share, model, QStringLiteral("25公斤/桶"),
            QStringLiteral("福建省厦门市"), QString(), QStringLiteral("千克"), QString(), QString(), productCode, 1.0};
}
} // namespace extreme

// Stores the product and its lines, opens the order window and fixes its
// number and dates; tasks and product are left to the test.
inline Form4001 *openFixedOrder(const QStringList &captions = reorderedCaptions,
                                const QList<QVariantList> &lines = {formulaLine(1, 50.0), formulaLine(2, 30.0),
                                                                    formulaLine(3, 20.0)})
{
    if (!storeRows(QStringLiteral("cpsx_table"), {product()})
        || !storeRows(QStringLiteral("cppf_table"), lines)
        || !storeRows(QStringLiteral("sc_pf_grid_set"), materialSettings(captions)))
        return nullptr;
    Form4001 *window = openOrderWindow();
    if (!window || !waitForReservation(window))
        return nullptr;
    window->Text.at(0)->setText(QStringLiteral("20240305"));
    window->Text.at(1)->setText(QStringLiteral("007"));
    window->Text.at(3)->setText(QStringLiteral("2024-03-04"));
    window->DT.at(0)->setDate(QDate(2024, 3, 5));
    window->Text.at(6)->setText(QStringLiteral("客户's 急单"));
    window->Combo.at(0)->setEditText(QStringLiteral("一车间"));
    return window;
}

inline void chooseProduct(Form4001 *window)
{
    window->Lab_code->setText(productCode);
}

inline sheet::SheetGrid *printSheet()
{
    form9001 *view = WindowRegistry::find<form9001>();
    return view ? view->Grid1 : nullptr;
}

// The whole used area of a sheet painted as on paper, 1 unit a pixel.
inline QImage renderSheet(const sheet::SheetModel &model, QRect *area = nullptr)
{
    const sheet::SheetRenderer renderer(model);
    const QRect cells = renderer.printArea();
    const QRectF all = renderer.blockRect(cells, cells, QPointF());
    QImage image(all.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.paint(&painter, cells, QPointF(), sheet::RenderOptions());
    if (area)
        *area = cells;
    return image;
}

// Page 1 as printed, A4 in sheet units.
inline QImage renderFirstPage(const sheet::SheetModel &model)
{
    const sheet::SheetRenderer renderer(model);
    const QList<QRect> pages = renderer.paginate(model.pageSetup());
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.paintPage(&painter, model.pageSetup(), pages.value(0), 1, int(pages.size()));
    return image;
}

} // namespace sheetfixture
