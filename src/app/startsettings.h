#pragma once

#include "core/setting.h"

// Where the component check copies the component files to. A relative
// folder lies inside the program folder.
inline constexpr Setting ComponentFolderSetting{u"Options.ini", u"components", u"folder", u"system32"};

// The administrator's initial password, named on the login window's face.
inline constexpr Setting InitialPasswordSetting{u"Options.ini", u"login", u"initial_password", u"9517"};
