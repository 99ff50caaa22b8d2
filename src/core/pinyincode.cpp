#include "core/pinyincode.h"

#include "core/cp936.h"

#include <array>

namespace {

struct Boundary
{
    char16_t letter;
    quint16 code; // code page 936 code of the first character with this initial
};

// The first level of GB2312 is ordered by pinyin; each boundary is the first
// character of its initial (no Chinese syllable starts with I, U or V). The
// second level, from D8A1, is ordered by radical and falls under the last
// boundary.
constexpr std::array<Boundary, 23> Boundaries{{
    {u'A', 0xB0A1}, // 啊
    {u'B', 0xB0C5}, // 芭
    {u'C', 0xB2C1}, // 擦
    {u'D', 0xB4EE}, // 搭
    {u'E', 0xB6EA}, // 蛾
    {u'F', 0xB7A2}, // 发
    {u'G', 0xB8C1}, // 噶
    {u'H', 0xB9FE}, // 哈
    {u'J', 0xBBF7}, // 击
    {u'K', 0xBFA6}, // 喀
    {u'L', 0xC0AC}, // 垃
    {u'M', 0xC2E8}, // 妈
    {u'N', 0xC4C3}, // 拿
    {u'O', 0xC5B6}, // 哦
    {u'P', 0xC5BE}, // 啪
    {u'Q', 0xC6DA}, // 期
    {u'R', 0xC8BB}, // 然
    {u'S', 0xC8F6}, // 撒
    {u'T', 0xCBFA}, // 塌
    {u'W', 0xCDDA}, // 挖
    {u'X', 0xCEF4}, // 昔
    {u'Y', 0xD1B9}, // 压
    {u'Z', 0xD4D1}, // 匝
}};

QChar initialOfCode(quint16 code)
{
    QChar letter = u'0';
    for (const Boundary &boundary : Boundaries) {
        if (code < boundary.code)
            break;
        letter = QChar(boundary.letter);
    }
    return letter;
}

} // namespace

QChar PinyinInitial(QChar ch)
{
    // A unit the code page cannot represent, a lone half of a surrogate pair
    // among them, converts to one substitute byte and counts as one-byte.
    const QByteArray bytes = Cp936::encode(QStringView(&ch, 1));
    if (bytes.size() == 2) {
        const auto code = static_cast<quint16>(static_cast<unsigned char>(bytes[0]) << 8
                                               | static_cast<unsigned char>(bytes[1]));
        return initialOfCode(code);
    }
    // Only ASCII letters are upper-cased: QChar::toUpper() also turns the
    // dotless i and the long s into "I" and "S".
    const char16_t unit = ch.unicode();
    return unit >= u'a' && unit <= u'z' ? QChar(char16_t(unit - u'a' + u'A')) : ch;
}

QString PinyinCode(const QString &name)
{
    QString code;
    code.reserve(name.size());
    for (QChar ch : name)
        code += PinyinInitial(ch);
    return code;
}
