#pragma once

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

// An exported workbook as a spreadsheet program reads it: LibreOffice
// converts it to a flat OpenDocument sheet, whose cells say whether they
// hold a number or a text.
namespace readback {

struct Cell {
    bool number = false;
    double value = 0;
    QString text;
};

// Rows from the first, cells from column A; merged-away cells are empty.
using Table = QList<QList<Cell>>;

inline const Cell &cell(const Table &table, int row, int col)
{
    static const Cell empty;
    if (row < 0 || row >= table.size() || col < 0 || col >= table.at(row).size())
        return empty;
    return table.at(row).at(col);
}

inline std::optional<Table> readFlatOds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    Table table;
    bool inTable = false;
    // Runs of empty rows or cells at the end are repeated a million times.
    constexpr int maxRepeat = 256;
    int rowRepeat = 1;
    QList<Cell> row;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"table") {
                if (!table.isEmpty() || inTable)
                    break;   // the first sheet only
                inTable = true;
            } else if (inTable && name == u"table-row") {
                row.clear();
                rowRepeat = std::clamp(xml.attributes().value(QStringLiteral("table:number-rows-repeated")).toInt(), 1, maxRepeat);
            } else if (inTable && (name == u"table-cell" || name == u"covered-table-cell")) {
                Cell c;
                const QXmlStreamAttributes a = xml.attributes();
                c.number = a.value(QStringLiteral("office:value-type")) == u"float";
                c.value = a.value(QStringLiteral("office:value")).toDouble();
                const int repeat = std::clamp(a.value(QStringLiteral("table:number-columns-repeated")).toInt(), 1, maxRepeat);
                // The text of its paragraphs; the blanks between the file's
                // elements are not the cell's.
                QStringList paragraphs;
                int inParagraph = 0;
                while (!(xml.isEndElement() && (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell"))
                       && !xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == u"p") {
                        ++inParagraph;
                        paragraphs.append(QString());
                    } else if (xml.isEndElement() && xml.name() == u"p") {
                        --inParagraph;
                    } else if (xml.isCharacters() && inParagraph > 0) {
                        paragraphs.last() += xml.text();
                    }
                }
                const QString text = paragraphs.join(u'\n');
                c.text = text;
                for (int i = 0; i < repeat; ++i)
                    row.append(c);
            }
        } else if (xml.isEndElement()) {
            if (name == u"table-row" && inTable) {
                for (int i = 0; i < rowRepeat; ++i)
                    table.append(row);
            } else if (name == u"table" && inTable) {
                break;
            }
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return table;
}

// Converts the workbook with LibreOffice (a private profile, headless) and
// reads it back; nothing when the conversion fails.
inline std::optional<Table> readXlsx(const QString &xlsx)
{
    QTemporaryDir profile;
    QTemporaryDir out;
    QProcess process;
    process.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                   QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                   QStringLiteral("--outdir"), out.path(), xlsx});
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return std::nullopt;
    return readFlatOds(out.filePath(QFileInfo(xlsx).completeBaseName() + QStringLiteral(".fods")));
}

} // namespace readback
