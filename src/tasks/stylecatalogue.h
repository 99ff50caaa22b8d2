#pragma once

#include "designs/recorddeletion.h"

#include <QList>
#include <QString>

class DbScope;

// The style catalogue: the categories (the built-in "方形" has no row) and
// the styles, which belong to a category by its name. Every value read is
// text; a column without a value reads as "".
namespace StyleCatalogue {

inline const QString SquareSlab = QStringLiteral("方形");

struct Category
{
    QString code;
    QString name;
};

struct Style
{
    QString code;
    QString name;
    QString length;
    QString width;
    QString height;
    QString volume;
    QString unit;
    QString path;
    QString category;
};

enum class Outcome {
    Stored,
    Blank,     // the name is empty once blanks are removed
    BuiltIn,   // a category named "方形"
    Exists,    // the name is taken, also when the index refused the insert
    Missing,   // the row to change has gone
    Failed,    // a statement failed; error says why
};

template<class Row>
struct Result
{
    Outcome outcome = Outcome::Failed;
    Row row;
    QString error;
};

// Removes leading and trailing blanks (spaces), nothing else.
QString WithoutBlanks(const QString &text);

// Every category row, in the order the database gives them. False with
// *error set when the query failed.
bool LoadCategories(DbScope &scope, QList<Category> *rows, QString *error);
// The styles whose category is `category`, in the database's order.
bool LoadStyles(DbScope &scope, const QString &category, QList<Style> *rows, QString *error);

// The inserts check in this order: blank, built in (categories only), taken;
// the name is stored as typed. Stored gives back the row as read after the
// insert.
Result<Category> InsertCategory(DbScope &scope, const QString &name);
Result<Style> InsertVolumeStyle(DbScope &scope, const QString &name, double volume, const QString &unit,
                                const QString &category);
Result<Style> InsertSizeStyle(DbScope &scope, const QString &name, double length, double width, double height,
                              const QString &category);

DeleteOutcome DeleteCategory(DbScope &scope, const QString &code);
DeleteOutcome DeleteStyle(DbScope &scope, const QString &code);

// Sets the picture path of the style with this code: Stored, Missing or Failed.
Result<Style> SetPicturePath(DbScope &scope, const QString &code, const QString &path);

} // namespace StyleCatalogue
