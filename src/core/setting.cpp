/*
 * Maps a Setting to its INI file in the program folder and reads or writes its value there as
 * text.
 */
#include "core/setting.h"

#include "core/inifile.h"
#include "core/programfolder.h"

QString SettingFile(const Setting &setting)
{
    return ProgramFolder::file(setting.file.toString());
}

QString ReadSetting(const Setting &setting)
{
    const QString value = ReadIni(SettingFile(setting), setting.section.toString(), setting.key.toString());
    // Writing empty text therefore brings the default back.
    return value.isEmpty() ? setting.defaultValue.toString() : value;
}

void WriteSetting(const Setting &setting, const QString &value)
{
    WriteIni(SettingFile(setting), setting.section.toString(), setting.key.toString(), value);
}
