// The file, export and print members of SheetGrid.

#include "platform/grid/sheetgrid.h"

#include "platform/grid/sheetexport.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetxml.h"
#include "platform/messageservice.h"

#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace sheet {

namespace {

const QString kSheetFilter = QStringLiteral("表格文件 (*.cel)");
const QString kXlsxFilter = QStringLiteral("Excel 文件 (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV 文件 (*.csv)");
const QString kHtmlFilter = QStringLiteral("HTML 文件 (*.html *.htm)");
const QString kXmlFilter = QStringLiteral("XML 文件 (*.xml)");

constexpr int kNewRows = 51;
constexpr int kNewCols = 11;

} // namespace

// Stores the message in the model and returns false, so a caller can report and give up in one
// expression, as in exportXlsx(...) || fail(error).
bool SheetGrid::fail(const QString &message)
{
    m_model->setLastError(message);
    return false;
}

// A path given by the caller is returned as it stands, with no dialog and no suffix added. An
// empty result therefore means that the user cancelled, and m_dialogCancelled tells that apart
// from a real failure.
QString SheetGrid::choosePath(const QString &path, bool save, const QString &filter, const QString &suffix)
{
    m_dialogCancelled = false;
    if (!path.isEmpty())
        return path;
    QString chosen = save ? MessageService::saveFile(QString(), QString(), filter)
                          : MessageService::openFile(QString(), QString(), filter);
    if (chosen.isEmpty()) {
        m_dialogCancelled = true;
        m_model->setLastError(tr("已取消。"));
        return {};
    }
    // Only a name without a suffix is completed: "report" becomes "report.cel" when saving a
    // sheet, while "report.txt" stays as typed.
    if (save && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + suffix;
    return chosen;
}

// Drops the view state that still refers to the old content; newFile() and loadSheet() call it
// once the model holds the new one.
void SheetGrid::afterLoad()
{
    closeEditor();
    m_selection = QRect();
    // The first cell past the fixed ones becomes current. If all rows are fixed, say 3 of 3,
    // min(3, 2) gives the last row, 2, so the index stays inside the sheet.
    m_currentRow = std::min(m_model->fixedRows(), m_model->rows() - 1);
    m_currentCol = std::min(m_model->fixedCols(), m_model->cols() - 1);
    m_layoutDirty = true;
    refresh();
    emit currentCellChanged(m_currentRow, m_currentCol);
}

bool SheetGrid::newFile()
{
    // The new content is built apart and swapped in whole, so the settings that swapContent()
    // exchanges, such as the default font and page setup, become those of a fresh model as well.
    SheetModel fresh;
    fresh.setQuiet(true);
    fresh.reset(kNewRows, kNewCols);
    fresh.setQuiet(false);
    m_model->swapContent(fresh);
    afterLoad();
    return true;
}

bool SheetGrid::loadSheet(const QString &path)
{
    QFile in(path);
    if (!in.exists())
        return fail(tr("文件不存在：%1").arg(path));
    if (!in.open(QIODevice::ReadOnly))
        return fail(tr("不能打开文件 %1：%2").arg(path, in.errorString()));
    QString error;
    if (!loadSheetXml(m_model, &in, &error))
        return fail(tr("不能打开文件 %1：%2").arg(path, error));
    afterLoad();
    return true;
}

bool SheetGrid::openFile(const QString &pathIn)
{
    const QString path = choosePath(pathIn, false, kSheetFilter, QStringLiteral("cel"));
    return !path.isEmpty() && loadSheet(path);
}

bool SheetGrid::loadFromXml(const QString &pathIn)
{
    const QString path = choosePath(pathIn, false, kXmlFilter, QStringLiteral("xml"));
    return !path.isEmpty() && loadSheet(path);
}

bool SheetGrid::saveFile(const QString &pathIn)
{
    const QString path = choosePath(pathIn, true, kSheetFilter, QStringLiteral("cel"));
    return !path.isEmpty() && writeSheet(path);
}

bool SheetGrid::exportToXml(const QString &pathIn)
{
    const QString path = choosePath(pathIn, true, kXmlFilter, QStringLiteral("xml"));
    return !path.isEmpty() && writeSheet(path);
}

bool SheetGrid::writeSheet(const QString &path)
{
    // QSaveFile collects the output in a temporary file and replaces the target only in commit().
    // A return before that leaves an existing file as it was.
    QSaveFile out(path);
    QString error;
    if (!out.open(QIODevice::WriteOnly))
        return fail(tr("不能写入文件 %1：%2").arg(path, out.errorString()));
    if (!saveSheetXml(*m_model, &out, &error))
        return fail(tr("不能写入文件 %1：%2").arg(path, error));
    if (!out.commit())
        return fail(tr("不能写入文件 %1：%2").arg(path, out.errorString()));
    return true;
}

bool SheetGrid::exportToExcel(const QString &pathIn)
{
    const QString path = choosePath(pathIn, true, kXlsxFilter, QStringLiteral("xlsx"));
    QString error;
    if (path.isEmpty())
        return false;
    return exportXlsx(*m_model, path, &error) || fail(error);
}

bool SheetGrid::exportToCsv(const QString &pathIn)
{
    const QString path = choosePath(pathIn, true, kCsvFilter, QStringLiteral("csv"));
    QString error;
    if (path.isEmpty())
        return false;
    return exportCsv(*m_model, path, &error) || fail(error);
}

bool SheetGrid::exportToHtml(const QString &pathIn)
{
    const QString path = choosePath(pathIn, true, kHtmlFilter, QStringLiteral("html"));
    QString error;
    if (path.isEmpty())
        return false;
    return exportHtml(*m_model, path, &error) || fail(error);
}

bool SheetGrid::printPreview()
{
    // Text still in the cell editor has to reach the model first, since the renderer is built from
    // the model.
    commitEditor();
    QPrinter printer(QPrinter::HighResolution);
    SheetRenderer::preparePrinter(&printer, m_model->pageSetup());
    QPrintPreviewDialog dialog(&printer, window());
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    const SheetRenderer renderer(*m_model);
    // The lambda holds a reference to the local renderer. That works because exec() returns only
    // after the dialog is closed, and until then the dialog can ask for the pages repeatedly.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&renderer](QPrinter *target) { renderer.print(target); });
    dialog.exec();
    return true;
}

bool SheetGrid::directPrint()
{
    commitEditor();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the info is null, and the job stops here before a QPrinter is built
    // on it.
    if (info.isNull())
        return fail(tr("没有可用的打印机。"));
    QPrinter printer(info, QPrinter::HighResolution);
    if (!SheetRenderer(*m_model).print(&printer))
        return fail(tr("不能在打印机 %1 上打印。").arg(info.printerName()));
    return true;
}

} // namespace sheet
