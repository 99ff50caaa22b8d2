#include "core/cp936.h"

#include <QtGlobal>

#include <cerrno>
#include <iconv.h>

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *Utf16Name = "UTF-16LE";
#else
constexpr const char *Utf16Name = "UTF-16BE";
#endif

// One converter per direction and thread: iconv descriptors keep state and
// must not be shared between threads, and opening one per call is slow for
// the pinyin code, which converts one character at a time.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible. Returns false when the input stops at a
    // sequence that cannot be converted; `in` then points at it.
    bool convert(const char *&in, size_t &inLeft, QByteArray &out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char *inPtr = const_cast<char *>(in);
            const size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            in = inPtr;
            out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
            if (result == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

Converter &encoder()
{
    thread_local Converter converter("CP936", Utf16Name);
    return converter;
}

Converter &decoder()
{
    thread_local Converter converter(Utf16Name, "CP936");
    return converter;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

} // namespace

namespace Cp936 {

QByteArray encode(QStringView text)
{
    QByteArray out;
    Converter &converter = encoder();
    if (!converter.isOpen())
        return out;
    const char16_t *units = text.utf16();
    const char16_t *end = units + text.size();
    const char *in = reinterpret_cast<const char *>(units);
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    while (!converter.convert(in, inLeft, out)) {
        // Skip the character that has no code: a surrogate pair is one
        // character, a lone surrogate one unit.
        const char16_t *unit = reinterpret_cast<const char16_t *>(in);
        qsizetype skip = 1;
        if (isHighSurrogate(*unit) && unit + 1 < end && isLowSurrogate(unit[1]))
            skip = 2;
        out.append('?');
        in += skip * static_cast<qsizetype>(sizeof(char16_t));
        inLeft -= static_cast<size_t>(skip) * sizeof(char16_t);
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString text;
    Converter &converter = decoder();
    if (!converter.isOpen())
        return text;
    const char *in = bytes.data();
    size_t inLeft = static_cast<size_t>(bytes.size());
    QByteArray out;
    while (!converter.convert(in, inLeft, out)) {
        const char16_t replacement = 0xFFFD;
        out.append(reinterpret_cast<const char *>(&replacement), sizeof replacement);
        ++in;
        --inLeft;
    }
    return QString(reinterpret_cast<const QChar *>(out.constData()),
                   out.size() / static_cast<qsizetype>(sizeof(char16_t)));
}

} // namespace Cp936
