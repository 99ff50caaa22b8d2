#pragma once

#include "core/setting.h"

#include <QString>

// The default volume and weight units: the preselected units of the order
// windows' unit lists and the standard units of new product records. Set
// once while the main window loads; empty when base_set.ini or its key is
// missing.
inline constexpr Setting DefaultVolumeUnitSetting{u"base_set.ini", u"base_set", u"bz_tj"};
inline constexpr Setting DefaultWeightUnitSetting{u"base_set.ini", u"base_set", u"bz_zl"};

inline QString DefaultVolumeUnit;
inline QString DefaultWeightUnit;

// Reads both units from the program folder's base_set.ini.
void loadDefaultUnits();
