#include "grids/gridsettingstable.h"

namespace GridSettingsTables {

const GridSettingsTable &ylsx()
{
    static const GridSettingsTable table{QStringLiteral("ylsx"), QStringLiteral("ylsx_table"),
                                         true, true, true};
    return table;
}

const GridSettingsTable &yllb()
{
    static const GridSettingsTable table{QStringLiteral("yllb"), QString(), false, false, false};
    return table;
}

const GridSettingsTable &cpsx()
{
    static const GridSettingsTable table{QStringLiteral("cpsx"), QStringLiteral("cpsx_table"),
                                         true, true, true};
    return table;
}

const GridSettingsTable &cplb()
{
    static const GridSettingsTable table{QStringLiteral("cplb"), QString(), false, false, false};
    return table;
}

const QList<const GridSettingsTable *> &all()
{
    static const QList<const GridSettingsTable *> tables{&ylsx(), &yllb(), &cpsx(), &cplb()};
    return tables;
}

const GridSettingsTable *find(const QString &prefix)
{
    for (const GridSettingsTable *table : all()) {
        if (table->prefix == prefix)
            return table;
    }
    return nullptr;
}

} // namespace GridSettingsTables
