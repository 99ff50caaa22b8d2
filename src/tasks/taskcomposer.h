#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The fourteen cell texts of a new task row (task code, style category,
// style name, customer, quantity, length, width, height, unit volume, total
// volume, volume unit, unit weight, total weight, weight unit), from where
// the task comes from, its quantity, its customer and the order's product.

struct TaskSource
{
    enum class Kind { CustomSlab, VolumeStyle, SizeStyle };
    Kind kind = Kind::CustomSlab;
    QString code;          // the new task code
    QString category;      // the slab's "方形" or the kept category
    QString style;         // "自定义" or the style's name
    // Slabs: the dimension texts and the slab panel's shown volume (cubic
    // metres, three decimals). Volume styles: the style's volume text and
    // its unit; no dimensions.
    QString length;
    QString width;
    QString height;
    QString volume;
    QString volumeUnit;
};

// The product row's standards, as read; `factor` is how many standard
// volume units make one unit of the task's volume (ConvertUnit), -1 when
// that is not known.
struct TaskProduct
{
    bool found = false;
    double standardWeight = 0;
    double standardVolume = 0;
    QString weightUnit;
    double factor = -1;
};

struct TaskFormats
{
    QString volume;     // FmtVolume
    QString quantity;   // FmtQuantity
};

QStringList ComposeTask(const TaskSource &source, qint16 quantity, const std::optional<QString> &customerName,
                        const TaskProduct &product, const TaskFormats &formats);

// The slab panel's volume: length × width × thickness in millimetres, in
// cubic metres with three decimals.
QString SlabVolumeText(const QString &length, const QString &width, const QString &height);

inline const QString CubicMetre = QStringLiteral("立方米");
inline const QString SlabCategory = QStringLiteral("方形");
inline const QString CustomSlabStyle = QStringLiteral("自定义");
