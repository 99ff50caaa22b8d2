#pragma once

#include "windowref.h"

#include "designs/categorydialog.h"
#include "designs/categorywindow.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QStringList>

// A window of the three-level category design as it is configured, with its
// add and modify dialogs: how a test opens each one and the texts the
// configuration gives them. The design tests run once per description.
struct ConfiguredCategories
{
    QByteArray name;              // the start of each row's tag
    WindowRef<CategoryWindow> window;
    WindowRef<CategoryDialog> add;
    WindowRef<CategoryDialog> modify;

    QString prefix;               // "yllb": yllb_table, yllb_code, yllb_grid_set
    QString title;
    QString note;
    QString leafCaption;          // the list's header over the leaves
    QString leafBlank;            // the refusal of a blank leaf
    QString leafTaken;            // the refusal of another row's leaf on modify
    QStringList addTexts;         // title, the three labels, the note
    QStringList modifyTexts;      // title, the note
    // The list's default row height, the grid's own unless the layout sets
    // one; a loaded row is 23 high either way.
    int defaultRowHeight = 0;

    QString windowShot;           // screenshot file names
    QString addShot;

    QString table() const { return prefix + QStringLiteral("_table"); }
    QString keyColumn() const { return prefix + QStringLiteral("_code"); }
    QString settingsTable() const { return prefix + QStringLiteral("_grid_set"); }
};
Q_DECLARE_METATYPE(const ConfiguredCategories *)

const ConfiguredCategories &rawMaterialCategories();
const ConfiguredCategories &productCategories();
QList<const ConfiguredCategories *> configuredCategories();
