/*
 * Looks a text up by exact, case-sensitive match of both its class and its source string in a
 * small fixed table.
 */
#include "app/qtmissingtexts.h"

#include <cstring>

namespace {

struct MissingText
{
    const char *context;
    const char *source;
    const char16_t *text;
};

constexpr MissingText Texts[] = {
    {"QAbstractFileIconProvider", "Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "Drive", u"驱动器"},
};

} // namespace

QString QtMissingTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return {};
    for (const MissingText &entry : Texts) {
        if (std::strcmp(context, entry.context) == 0 && std::strcmp(sourceText, entry.source) == 0)
            return QString::fromUtf16(entry.text);
    }
    // A null string tells Qt that this translator has no entry, so the lookup goes on to the other
    // installed translators.
    return {};
}
