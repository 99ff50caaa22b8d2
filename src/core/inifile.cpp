/*
 * Reads and changes single entries of INI files by splitting the whole file into lines and finding
 * the section, then the key. Each line keeps its raw bytes and its ending beside the decoded name
 * and value, so a write can put the file together again with the untouched lines byte for byte the
 * same. Reading and writing share parse(), findSection() and findEntry(), and so agree on which
 * line a key means.
 */
#include "core/inifile.h"

#include "core/cp936.h"

#include <QFile>
#include <QSaveFile>

#include <vector>

namespace {

constexpr qsizetype ReadLimitBytes = 127;
// Counted in QString's UTF-16 units, whereas the read limit counts code page bytes, two for a
// Chinese character.
constexpr qsizetype WriteLimitChars = 128;

// One line of the file. Only bytes and ending are written back; kind, name and value serve the
// search.
struct IniLine
{
    enum Kind { Other, Section, Entry };

    QByteArray bytes;  // as stored, without the line ending
    QByteArray ending; // "\r\n", "\n" or nothing on a last line
    Kind kind = Other;
    QString name;      // section or key name
    QString value;     // entry value as stored, blanks around it removed
};

IniLine otherLine(const QByteArray &bytes, const QByteArray &ending)
{
    IniLine line;
    line.bytes = bytes;
    line.ending = ending;
    return line;
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

IniLine parseLine(const QByteArray &bytes, const QByteArray &ending)
{
    IniLine line = otherLine(bytes, ending);
    // Decoded before the brackets are searched, since the second byte of a double-byte character
    // can have the value of '[' or ']'.
    const QString decoded = Cp936::decode(bytes);
    const QStringView text = trimBlanks(decoded);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        line.kind = IniLine::Section;
        // A header without its closing bracket runs to the end of the line: "[abc" and "[abc]"
        // both give "abc".
        line.name = trimBlanks(text.sliced(1, (close < 0 ? text.size() : close) - 1)).toString();
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    // A line that starts with '=' has no name and stays Other. A line such as ";key=1" becomes an
    // entry named ";key", which a search for "key" does not match.
    if (equals > 0) {
        line.kind = IniLine::Entry;
        line.name = trimBlanks(text.first(equals)).toString();
        line.value = trimBlanks(text.sliced(equals + 1)).toString();
    }
    return line;
}

// Joining bytes and ending of all lines gives back the content exactly. For "a\r\nb" the lines are
// "a" with "\r\n" and "b" with an empty ending; a final line break adds no empty line after it.
// Splitting raw bytes works because a line feed is never part of a double-byte character.
std::vector<IniLine> parse(const QByteArray &content)
{
    std::vector<IniLine> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype newline = content.indexOf('\n', start);
        qsizetype end = newline < 0 ? content.size() : newline;
        qsizetype next = newline < 0 ? content.size() : newline + 1;
        if (end > start && content[end - 1] == '\r')
            --end;
        lines.push_back(parseLine(content.sliced(start, end - start), content.sliced(end, next - end)));
        start = next;
    }
    return lines;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line of the first section named `section`, or -1.
qsizetype findSection(const std::vector<IniLine> &lines, const QString &section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == IniLine::Section && sameName(lines[i].name, section))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

// Index of the line after the section's last line (the next section's header
// or the end).
qsizetype sectionEnd(const std::vector<IniLine> &lines, qsizetype header)
{
    auto i = static_cast<std::size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != IniLine::Section)
        ++i;
    return static_cast<qsizetype>(i);
}

// The first match wins when a key is repeated. The search ends at the next header, so keys under a
// second section of the same name are not found. header must be a real index: -1 would search the
// lines ahead of the first section.
qsizetype findEntry(const std::vector<IniLine> &lines, qsizetype header, const QString &key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const IniLine &line = lines[static_cast<std::size_t>(i)];
        if (line.kind == IniLine::Entry && sameName(line.name, key))
            return i;
    }
    return -1;
}

// A value enclosed in matching quotes is read without them.
QString withoutQuotes(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// The longest start of `bytes` that fits in `limit` bytes without splitting
// a double-byte character: half a character would read as garbage.
QByteArray cutToWholeCharacters(const QByteArray &bytes, qsizetype limit)
{
    qsizetype length = 0;
    while (length < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[length]);
        // A lead byte takes the next byte with it, except at the very end where none follows. With
        // a limit of 127 and only double-byte characters, the cut falls at 126 bytes, after 63
        // characters.
        const qsizetype width = (byte >= 0x81 && byte <= 0xFE && length + 1 < bytes.size()) ? 2 : 1;
        if (length + width > limit)
            break;
        length += width;
    }
    return bytes.first(length);
}

// Unlike trimBlanks(), this leaves tabs in place.
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QByteArray lineEndingOf(const QByteArray &content)
{
    // One "\r\n" anywhere decides for it, and so does content without any line break, such as that
    // of a new file.
    if (content.contains("\r\n") || !content.contains('\n'))
        return "\r\n";
    return "\n";
}

QByteArray entryBytes(const QString &key, const QString &value)
{
    return Cp936::encode(QString(key + u'=' + value));
}

} // namespace

QString ReadIni(const QString &file, const QString &section, const QString &key)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const std::vector<IniLine> lines = parse(in.readAll());
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return QString();
    const qsizetype entry = findEntry(lines, header, key);
    if (entry < 0)
        return QString();
    const QString value = withoutQuotes(lines[static_cast<std::size_t>(entry)].value);
    // The quotes are gone before the cut and do not count towards the limit. Spaces are trimmed
    // last, so those just inside the quotes go too: a stored "' a '" reads as "a".
    const QByteArray bytes = cutToWholeCharacters(Cp936::encode(value), ReadLimitBytes);
    return trimSpaces(Cp936::decode(bytes));
}

QString GetIniValue(const QString &file, const QString &section, const QString &key)
{
    return ReadIni(file, section, key);
}

void WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    QString stored = value.left(WriteLimitChars);
    // A line break would end the line early and make the rest of the value a
    // line of its own, possibly a section or key.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == u'\r' || stored[i] == u'\n') {
            stored.truncate(i);
            break;
        }
    }

    QByteArray content;
    QFile existing(file);
    if (existing.exists()) {
        // Going on with empty content here would replace the whole file with this single entry.
        if (!existing.open(QIODevice::ReadOnly))
            return;
        content = existing.readAll();
        existing.close();
    }
    std::vector<IniLine> lines = parse(content);
    const QByteArray eol = lineEndingOf(content);

    const qsizetype header = findSection(lines, section);
    const qsizetype entry = header < 0 ? -1 : findEntry(lines, header, key);
    if (entry >= 0) {
        IniLine &line = lines[static_cast<std::size_t>(entry)];
        // The key keeps the spelling it has in the file, but blanks around '=' and quotes around
        // the old value are dropped: "Key = 'a'" set to b becomes "Key=b". The line's ending
        // stays.
        line.bytes = entryBytes(line.name, stored);
    } else {
        qsizetype insertAt = static_cast<qsizetype>(lines.size());
        std::vector<IniLine> added;
        if (header >= 0) {
            // After the section's last non-blank line, before any blank lines
            // that separate it from the next section.
            insertAt = sectionEnd(lines, header);
            // With the header at 0, an entry at 1, a blank line at 2 and the next header at 3,
            // insertAt goes from 3 to 2. It never passes the header, so an empty section gets the
            // entry directly below it.
            while (insertAt > header + 1 && trimBlanks(Cp936::decode(lines[static_cast<std::size_t>(insertAt - 1)].bytes)).isEmpty())
                --insertAt;
        } else {
            // A missing section is added at the end of the file, its header ahead of the entry.
            added.push_back(otherLine(Cp936::encode(QString(u'[' + section + u']')), eol));
        }
        added.push_back(otherLine(entryBytes(key, stored), eol));
        // A last line without a line break needs one first, or "a=1" and a new "b=2" would run
        // together as "a=1b=2".
        if (insertAt > 0 && lines[static_cast<std::size_t>(insertAt - 1)].ending.isEmpty())
            lines[static_cast<std::size_t>(insertAt - 1)].ending = eol;
        lines.insert(lines.begin() + insertAt, added.begin(), added.end());
    }

    QByteArray output;
    for (const IniLine &line : lines)
        output += line.bytes + line.ending;

    // QSaveFile writes to a temporary file and replaces the target only in commit(), which fails
    // after a failed write; the old contents survive until then.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(output);
    out.commit();
}

bool IniKeyExists(const QString &file, const QString &section, const QString &key)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const std::vector<IniLine> lines = parse(in.readAll());
    const qsizetype header = findSection(lines, section);
    // The header test must come first, as findEntry() needs a valid index.
    return header >= 0 && findEntry(lines, header, key) >= 0;
}
