/*
 * Fills the two global default units, one ReadSetting() call each.
 */
#include "core/defaultunits.h"

void loadDefaultUnits()
{
    DefaultVolumeUnit = ReadSetting(DefaultVolumeUnitSetting);
    DefaultWeightUnit = ReadSetting(DefaultWeightUnitSetting);
}
