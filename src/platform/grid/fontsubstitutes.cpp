/*
 * Registers fallback families with QFont, whose substitution table is shared by the whole process,
 * so fonts created anywhere in the program can use them.
 */
#include "platform/grid/fontsubstitutes.h"

#include <QFont>
#include <QStringList>

namespace sheet {

void installFontSubstitutes()
{
    // The flag survives between calls, so the registration runs once and later calls return at
    // once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Serif CJK fonts first where a package provides them, then the
    // sans CJK font every installation has.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("WenQuanYi Micro Hei")});
    // Order matters within a list: earlier families are preferred, and the WenQuanYi entry comes
    // last as the fallback for Chinese glyphs.
    QFont::insertSubstitutions(QStringLiteral("SimSun"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei Mono")});
}

} // namespace sheet
