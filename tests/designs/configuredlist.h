#pragma once

#include "windowref.h"

#include "designs/listwindow.h"
#include "designs/querydialog.h"
#include "designs/recorddialog.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QStringList>
#include <QVariantList>

// A list window of the list-window design as it is configured, with its add,
// modify and query dialogs: how a test opens each one and what the
// configuration makes them show. The design tests run once per description.
struct ConfiguredList
{
    QByteArray name;              // the start of each row's tag
    WindowRef<ListWindow> list;
    WindowRef<RecordDialog> add;
    WindowRef<RecordDialog> modify;
    WindowRef<QueryDialog> query;
    std::function<ListWindowDescriptor()> listDesign;
    std::function<QueryDialogDescriptor()> queryDesign;

    QString prefix;               // "ylsx": ylsx_table, ylsx_code, ylsx_grid_set
    QString menuEntry;            // the main window's action that opens the list
    QString columnSettingsKey;    // written into the column settings dialog
    QString title;
    QString note;
    QStringList captions;         // the headers of columns 2 to 19, as shipped
    QString categoryCaption;
    QString priceCaption;
    QString categoryTable;        // the reference table of the category box
    QString idPrefix;             // "YL": the id of sample record n is idPrefix + n

    QString addCaption;
    QString addNote;
    QString modifyCaption;
    QString modifyNote;
    QString queryCaption;
    QString queryName;            // the query dialog's objectName
    // The tables whose lists the choice boxes offer, Combo(0) first.
    QStringList comboTables;
    QSize addDialogSize;
    // Tab order after the last field of the modify dialog: 关闭 before 保存.
    bool modifyClosesFirstInTabOrder = false;
    // Modify shows the stored numbers in their shared formats, or as stored.
    bool modifyFormatsNumbers = true;
    bool storesWidth = true;
    int queriedRows = 8;
    // A range bound that is not a number leaves the list as it was.
    bool badBoundKeepsList = false;

    QString listShot;             // screenshot file names
    QString addShot;
    QString queryShot;

    QString table() const { return prefix + QStringLiteral("_table"); }
    QString keyColumn() const { return prefix + QStringLiteral("_code"); }
    QString settingsTable() const { return prefix + QStringLiteral("_grid_set"); }
    QString nameCaption() const { return captions.at(1); }

    // A stored record with every column set, the numbers as doubles:
    // price 1.5 n, upper limit 100 n, lower limit 10 n.
    QVariantList record(int n, const QString &recordName) const;
    // Its stored column count.
    int columns = 0;
};
Q_DECLARE_METATYPE(const ConfiguredList *)

const ConfiguredList &rawMaterialList();
const ConfiguredList &productList();
QList<const ConfiguredList *> configuredLists();

// The record code of sample n, the same in every table.
QString sampleCode(int n);
