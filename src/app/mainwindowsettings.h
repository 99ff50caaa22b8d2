#pragma once

#include "core/setting.h"

// Texts and the web address of the main window's status bar.
inline constexpr Setting ProductTitleSetting{u"Options.ini", u"main_window", u"title",
                                             u"Vorlune 生产管理系统"};
inline constexpr Setting ServiceTelephoneSetting{u"Options.ini", u"main_window", u"telephone"};
inline constexpr Setting BrandSetting{u"Options.ini", u"main_window", u"brand", u"Vorlune"};
inline constexpr Setting WebAddressSetting{u"Options.ini", u"main_window", u"web_address"};
