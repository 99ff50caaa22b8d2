#pragma once

#include "core/setting.h"

#include <QString>

#include <functional>
#include <optional>

namespace sheet {
class SheetModel;
}

// The stored print settings: Basic_set.ini, section print_set, written by
// the print settings dialog and applied by every print preview.
inline constexpr QStringView BasicSetFileName = u"Basic_set.ini";
inline constexpr QStringView PrintSetSection = u"print_set";
inline constexpr Setting PrintOrientationSetting{BasicSetFileName, PrintSetSection, u"fx"};
inline constexpr Setting PrintPaperSetting{BasicSetFileName, PrintSetSection, u"papersize"};
inline constexpr Setting PrintGridlinesSetting{BasicSetFileName, PrintSetSection, u"gridline"};
inline constexpr Setting PrintBlackAndWhiteSetting{BasicSetFileName, PrintSetSection, u"BlackAndWhite"};
inline constexpr Setting PrintCenterHSetting{BasicSetFileName, PrintSetSection, u"sp_jz"};
inline constexpr Setting PrintCenterVSetting{BasicSetFileName, PrintSetSection, u"cz_jz"};
inline constexpr Setting PrintTopSetting{BasicSetFileName, PrintSetSection, u"top_bj"};
inline constexpr Setting PrintLeftSetting{BasicSetFileName, PrintSetSection, u"left_bj"};
inline constexpr Setting PrintRightSetting{BasicSetFileName, PrintSetSection, u"right_bj"};
inline constexpr Setting PrintBottomSetting{BasicSetFileName, PrintSetSection, u"bottom_bj"};
inline constexpr Setting PrintHeaderSetting{BasicSetFileName, PrintSetSection, u"page_top"};
inline constexpr Setting PrintFooterSetting{BasicSetFileName, PrintSetSection, u"page_foot"};

// The vendor's brand and telephone line of every previewed page footer.
inline constexpr Setting VendorFooterTextSetting{u"Options.ini", u"print_view", u"vendor_footer", u"Vorlune"};

// The title by which the preview knows a production order sheet.
inline const QString OrderSheetTitle = QStringLiteral("生  产  指  令  单");

// Brings the sheet's page setup in line with Basic_set.ini, key by key in
// the stored order. A key whose text does not convert, or whose value the
// sheet refuses, is reported through `report` and skipped. A missing file
// changes nothing and reports nothing; a missing key is skipped.
void ApplyPrintSettings(sheet::SheetModel &sheet, const std::function<void(const QString &)> &report);

// The page footer of a previewed sheet: the vendor text and the page
// numbers, with "SN:" and the order number on a production order sheet.
QString PageFooterText(const sheet::SheetModel &sheet);

// A truth value as stored: a number (not 0 is true) or True / False.
// Empty when the text is neither.
std::optional<bool> StoredTruth(const QString &text);
