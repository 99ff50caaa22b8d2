#pragma once

#include <QString>
#include <QStringView>

// One setting of an INI file in the program folder. Each setting is declared
// once, from string literals, e.g.
//   inline constexpr Setting DatabaseKind{u"Options.ini", u"data_set", u"lx"};
struct Setting
{
    constexpr Setting(QStringView file_, QStringView section_, QStringView key_, QStringView defaultValue_ = {})
        : file(file_), section(section_), key(key_), defaultValue(defaultValue_)
    {
    }

    QStringView file; // file name inside the program folder
    QStringView section;
    QStringView key;
    QStringView defaultValue;
};

// Full path of the setting's file.
QString SettingFile(const Setting &setting);
// The stored value, or the setting's default when the stored value is empty.
QString ReadSetting(const Setting &setting);
void WriteSetting(const Setting &setting, const QString &value);
