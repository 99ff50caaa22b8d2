#pragma once

#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"

#include <QString>

// The shared number formats at fixed places for the span of a test: the
// places given are set, every format is as before once it ends.
class FixedPlaces
{
public:
    struct Places
    {
        int quantity;
        int money;
        int percent = -1;  // -1: left as it is
    };

    explicit FixedPlaces(const Places &places)
        : m_fmt{FmtQuantity, FmtMoney, FmtPercent}
        , m_dec{DecQuantity, DecMoney, DecPercent}
    {
        set(FmtQuantity, DecQuantity, places.quantity);
        set(FmtMoney, DecMoney, places.money);
        set(FmtPercent, DecPercent, places.percent);
    }
    ~FixedPlaces()
    {
        FmtQuantity = m_fmt[0];
        FmtMoney = m_fmt[1];
        FmtPercent = m_fmt[2];
        DecQuantity = m_dec[0];
        DecMoney = m_dec[1];
        DecPercent = m_dec[2];
    }
    FixedPlaces(const FixedPlaces &) = delete;
    FixedPlaces &operator=(const FixedPlaces &) = delete;

private:
    static void set(QString &format, qint16 &decimals, int places)
    {
        if (places < 0)
            return;
        format = FormatForDecimals(places);
        decimals = qint16(places);
    }

    QString m_fmt[3];
    qint16 m_dec[3];
};

// The formats and default units the order tests run with: two decimals for
// quantities, money and percentages, three for volumes; the shipped units.
inline void UseOrderTestFormats()
{
    FmtQuantity = FmtMoney = FmtPercent = FormatForDecimals(2);
    FmtVolume = FormatForDecimals(3);
    DecQuantity = DecMoney = DecPercent = 2;
    DecVolume = 3;
    DefaultVolumeUnit = QStringLiteral("立方米");
    DefaultWeightUnit = QStringLiteral("千克");
}
