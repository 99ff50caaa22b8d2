/*
 * Turns print settings stored as text into the page setup of a sheet, and composes its footer
 * text. ApplyPrintSettings looks each key up in one ini file, converts the text and hands the
 * value to the sheet's PageSetup; a message about a bad value goes to the caller's callback, and
 * the keys after it are still applied. The conversion helpers return an empty optional for text
 * that does not convert, which keeps it apart from a real 0 or False.
 */
#include "printing/printsettings.h"

#include "core/inifile.h"
#include "core/numberparse.h"
#include "platform/grid/sheetmodel.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrintSettings", text);
}

// The text as a decimal number, or nothing when it is not one.
std::optional<double> storedNumber(const QString &text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    return Val(text);
}

} // namespace

std::optional<bool> StoredTruth(const QString &text)
{
    // Numbers are tried first, so "1" and "-1" are both true and "0" is false; the words are
    // compared trimmed and without regard to case.
    if (const auto n = storedNumber(text))
        return *n != 0;
    if (text.trimmed().compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.trimmed().compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

void ApplyPrintSettings(sheet::SheetModel &sheetModel, const std::function<void(const QString &)> &report)
{
    // The path is taken from the orientation setting but serves every key below, since all these
    // settings name the same ini file.
    const QString file = SettingFile(PrintOrientationSetting);
    if (!QFile::exists(file))
        return;
    sheet::PageSetup &ps = sheetModel.pageSetup();
    auto stored = [&file](const Setting &s) -> std::optional<QString> {
        if (!IniKeyExists(file, s.section.toString(), s.key.toString()))
            return std::nullopt;
        return ReadIni(file, s.section.toString(), s.key.toString());
    };
    auto refused = [&](bool ok) {
        if (!ok)
            report(ps.lastError());
    };

    // Only the exact text "1" gives orientation 1; any other text found under the key gives 2.
    if (const auto fx = stored(PrintOrientationSetting))
        refused(ps.setOrientation(*fx == u"1" ? 1 : 2));
    if (const auto paper = stored(PrintPaperSetting)) {
        if (const auto n = storedNumber(*paper)) {
            // The stored number is one below the paper code, except 256, which is kept: "8"
            // becomes 9, "256" stays 256.
            const double code = *n == 256 ? 256 : std::nearbyint(*n + 1);
            // The bound is tested while the code is still a double, because converting a value
            // outside the range of int is undefined.
            if (std::abs(code) > 1e9)
                report(tr("纸张大小“%1”无效。").arg(*paper));
            else
                refused(ps.setPaperSize(int(code)));
        } else {
            report(tr("纸张大小“%1”不是数字。").arg(*paper));
        }
    }
    struct Switch {
        const Setting &setting;
        bool sheet::PageSetup::*member;
        const char *name;
    };
    const Switch switches[] = {
        {PrintGridlinesSetting, &sheet::PageSetup::printGridlines, "打印网格线"},
        {PrintBlackAndWhiteSetting, &sheet::PageSetup::blackAndWhite, "单色打印"},
        {PrintCenterHSetting, &sheet::PageSetup::centerHorizontally, "水平居中"},
        {PrintCenterVSetting, &sheet::PageSetup::centerVertically, "垂直居中"},
    };
    for (const Switch &s : switches) {
        const auto text = stored(s.setting);
        if (!text)
            continue;
        if (const auto on = StoredTruth(*text))
            ps.*s.member = *on;
        else
            report(tr("%1的设置“%2”不是逻辑值。").arg(QString::fromUtf8(s.name), *text));
    }
    const std::pair<const Setting &, sheet::Margin> margins[] = {
        {PrintLeftSetting, sheet::Margin::Left},     {PrintRightSetting, sheet::Margin::Right},
        {PrintTopSetting, sheet::Margin::Top},       {PrintBottomSetting, sheet::Margin::Bottom},
        {PrintHeaderSetting, sheet::Margin::Header}, {PrintFooterSetting, sheet::Margin::Footer},
    };
    for (const auto &[setting, margin] : margins) {
        if (const auto text = stored(setting))
            refused(ps.setMargin(margin, Val(*text)));
    }
}

QString PageFooterText(const sheet::SheetModel &sheetModel)
{
    const QString vendor = ReadSetting(VendorFooterTextSetting);
    // With vendor "ABC", the order title in cell 1,1 and "17" in row 2, column 6, the footer is "
    // ABC   SN:17 &P/&N".
    if (sheetModel.text(1, 1) == OrderSheetTitle)
        return u' ' + vendor + QStringLiteral("   SN:") + sheetModel.text(2, 6) + QStringLiteral(" &P/&N");
    return u' ' + vendor + QStringLiteral(" &P/&N");
}
