/*
 * Works out a task's volumes and weights and lists them as cell texts. Cells are appended in
 * column order, so each branch must add the same number: five, then four, two and three make
 * fourteen.
 */
#include "tasks/taskcomposer.h"

#include "core/numberformat.h"
#include "core/numberparse.h"

namespace {

const QString SlabVolumeFormat = QStringLiteral("#########0.000");

} // namespace

QStringList ComposeTask(const TaskSource &source, qint16 quantity, const std::optional<QString> &customerName,
                        const TaskProduct &product, const TaskFormats &formats)
{
    const bool slab = source.kind != TaskSource::Kind::VolumeStyle;
    // Everything is counted from the volume as the row shows it.
    const double unitVolume = Val(source.volume);
    QStringList cells{source.code, source.category, source.style, customerName.value_or(QString()),
                      QString::number(quantity)};
    if (slab)
        cells << source.length << source.width << source.height << source.volume;
    else
        cells << QString() << QString() << QString() << Format(unitVolume, formats.volume);
    cells << Format(quantity * unitVolume, formats.volume) << (slab ? CubicMetre : source.volumeUnit);

    const bool weighed = product.found && product.standardWeight != 0 && product.standardVolume != 0
                         && product.factor != -1;
    // Also keeps a zero standard volume out of the division below.
    if (!weighed) {
        cells << QString() << QString() << QString();
        return cells;
    }
    // The density is cut to six decimals before use: weight 1 for volume 3 counts as 0.333333.
    const double density = Val(FormatDecimals(product.standardWeight / product.standardVolume, 6));
    const QString unitWeight = Format(density * (unitVolume * product.factor), formats.quantity);
    // The total starts from the formatted unit weight, so three pieces shown at 0.33 weigh 0.99.
    cells << unitWeight << Format(quantity * Val(unitWeight), formats.quantity) << product.weightUnit;
    return cells;
}

QString SlabVolumeText(const QString &length, const QString &width, const QString &height)
{
    // For example, 1000 × 500 × 100 mm is 50000000 cubic millimetres, shown as 0.050.
    return Format(Val(length) * Val(width) * Val(height) / 1000000000.0, SlabVolumeFormat);
}
