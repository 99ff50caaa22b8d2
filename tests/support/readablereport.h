#pragma once

#include "support/pdfreadback.h"
#include "support/reducedtexts.h"

#include <QDir>
#include <QTemporaryDir>

// A report printed to PDF in the shipped print settings, checked as its
// reader sees it: one page (no page of empty spare columns), the given
// texts (the title) whole, no word under 6 points, the body value at 7 points at least and
// every word inside the page's side margins of 2 cm; every caption and
// line at the report's own font, and that font (9 points) at 7 points on
// paper at least. Empty when it reads well, else what is wrong. The PDF is
// kept in VORLUNE_SCREENSHOT_DIR when that is set.
inline QString readableReportFault(sheet::SheetModel &model, const QString &pdfName, const QStringList &texts,
                                   const QString &value)
{
    const QString reported = pdfreadback::applyShippedSettings(model);
    if (!reported.isEmpty())
        return reported;
    if (model.pageSetup().orientation() != 1)
        return QStringLiteral("the shipped setting is not portrait");

    QTemporaryDir dir;
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    const QString pdf = pdfreadback::print(model, QDir(shots.isEmpty() ? dir.path() : shots).filePath(pdfName));
    if (pdf.isEmpty())
        return QStringLiteral("printing failed");
    if (const int pages = pdfreadback::pageCount(pdf); pages != 1)
        return QStringLiteral("%1 pages").arg(pages);
    // poppler leaves out the spaces between the title's characters.
    const QString printed = pdfreadback::pageText(pdf, 1);
    for (const QString &text : texts + QStringList{value}) {
        if (!printed.contains(text))
            return text + QStringLiteral(" missing from: ") + printed;
    }
    const QList<pdfreadback::Word> words = pdfreadback::words(pdf);
    if (words.size() <= 20)
        return QStringLiteral("only %1 words").arg(words.size());
    const qreal margin = 2 / 2.54 * 72;
    bool valueSeen = false;
    for (const pdfreadback::Word &w : words) {
        const QString size = QStringLiteral("%1: %2 pt").arg(w.text).arg(w.box.height());
        if (w.box.height() < 6)
            return size;
        if (w.box.left() < margin - 0.5 || w.box.right() > 595 - margin + 0.5)
            return w.text + QStringLiteral(" outside the margins");
        if (w.text == value) {
            valueSeen = true;
            if (w.box.height() < 7)
                return size;
        }
    }
    if (!valueSeen)
        return value + QStringLiteral(" is not a word of its own");
    const QStringList reduced = reducedTexts(model, 2, model.rows() - 1);
    if (!reduced.isEmpty())
        return reduced.join(u'\n');
    const qreal scale = sheet::SheetRenderer(model).printScale(model.pageSetup());
    if (9 * scale < 7)
        return QStringLiteral("printed at scale %1").arg(scale);
    return {};
}
