#pragma once

#include "core/programfolder.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"
#include "printing/printsettings.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// A sheet printed to PDF in the shipped print settings and read back the
// way poppler reads it: the text of every word with its box on its page.
namespace pdfreadback {

struct Word {
    int page = 0;     // from 1
    QRectF box;       // points, from the page's top-left corner
    QString text;
};

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The shipped Basic_set.ini applied to the sheet as a preview applies it,
// footer included, read from a folder of its own so that the program
// folder's settings stay as they are. Empty when all went well, else what
// the settings reported.
inline QString applyShippedSettings(sheet::SheetModel &model)
{
    QTemporaryDir dir;
    const QString source = QDir(qEnvironmentVariable("VORLUNE_SOURCE_DIR")).filePath(QStringLiteral("settings/Basic_set.ini"));
    if (!QFile::copy(source, dir.filePath(QStringLiteral("Basic_set.ini"))))
        return QStringLiteral("cannot copy ") + source;
    const QString folder = ProgramFolder::path();
    ProgramFolder::setPath(dir.path());
    QString reported;
    ApplyPrintSettings(model, [&reported](const QString &text) { reported += text + u'\n'; });
    model.pageSetup().footer = PageFooterText(model);
    ProgramFolder::setPath(folder);
    return reported;
}

// Prints the sheet as the print view does; empty when printing failed.
inline QString print(const sheet::SheetModel &model, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return sheet::SheetRenderer(model).print(&printer) ? pdf : QString();
}

inline int pageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

inline QString pageText(const QString &pdf, int page)
{
    const QString n = QString::number(page);
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

inline QList<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        out.append({page,
                    QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                    m.captured(5)});
    }
    return out;
}

} // namespace pdfreadback
