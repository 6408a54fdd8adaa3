#include "unihan.h"

#include "tablefile.h"

#include <QDir>
#include <QFile>

#include <bzlib.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

int parseCodePoint(QStringView text)
{
    if (!text.startsWith(u"U+"))
        return -1;
    bool ok = false;
    const int cp = text.mid(2).toInt(&ok, 16);
    return ok ? cp : -1;
}

QString bmpCharacters(QStringView values)
{
    QString out;
    for (QStringView v : values.split(u' ', Qt::SkipEmptyParts)) {
        const int cp = parseCodePoint(v.left(v.indexOf(u'<') < 0 ? v.size() : v.indexOf(u'<')));
        if (cp > 0 && cp < 0x10000 && !out.contains(QChar(cp)))
            out += QChar(cp);
    }
    return out;
}

void addReading(QStringList &readings, const QString &r)
{
    if (!r.isEmpty() && !readings.contains(r))
        readings << r;
}

// "1351.020:yī 1360.040:yí" and "10004.050:yú,wéi" -> the readings.
QStringList indexedReadings(QStringView values)
{
    QStringList out;
    for (QStringView group : values.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = group.indexOf(u':');
        for (QStringView r : group.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
            QString reading;
            for (QChar c : r)
                if (c.isLetter())
                    reading += c;
            addReading(out, reading);
        }
    }
    return out;
}

} // namespace

void AddUnihanLine(UnihanData &data, QStringView line)
{
    if (line.isEmpty() || line.front() == u'#')
        return;
    const qsizetype tab1 = line.indexOf(u'\t');
    const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf(u'\t', tab1 + 1);
    if (tab2 < 0)
        return;
    const QStringView field = line.mid(tab1 + 1, tab2 - tab1 - 1);
    QStringView value = line.mid(tab2 + 1);
    if (value.endsWith(u'\r'))
        value.chop(1);

    // Only the fields used below; a cheap test before the code point is parsed.
    static const QStringList wanted{
        u"kMandarin"_s,          u"kHanyuPinyin"_s, u"kXHC1983"_s,   u"kTGHZ2013"_s,
        u"kTotalStrokes"_s,      u"kRSKangXi"_s,    u"kRSUnicode"_s, u"kTraditionalVariant"_s,
        u"kSimplifiedVariant"_s, u"kDefinition"_s,  u"kTGH"_s};
    if (!wanted.contains(field))
        return;
    const int cp = parseCodePoint(line.left(tab1));
    if (cp <= 0 || cp >= 0x10000 || QChar::isSurrogate(static_cast<char32_t>(cp)))
        return;
    UnihanChar &c = data[static_cast<char16_t>(cp)];
    if (field == u"kMandarin") {
        c.mandarin.clear();
        for (QStringView r : value.split(u' ', Qt::SkipEmptyParts))
            addReading(c.mandarin, r.toString());
    } else if (field == u"kHanyuPinyin" || field == u"kXHC1983" || field == u"kTGHZ2013") {
        // Kept apart by a marker so that the order of sources can be chosen once all are read.
        const QString tag = field == u"kTGHZ2013" ? u"1"_s : field == u"kXHC1983" ? u"2"_s : u"3"_s;
        for (const QString &r : indexedReadings(value))
            c.readings << tag + r;
    } else if (field == u"kTotalStrokes") {
        c.totalStrokes = value.split(u' ').front().toInt();
    } else if (field == u"kRSKangXi") {
        c.rsKangXi = value.toString();
    } else if (field == u"kRSUnicode") {
        c.rsUnicode = value.toString();
    } else if (field == u"kTraditionalVariant") {
        c.traditional = bmpCharacters(value);
    } else if (field == u"kSimplifiedVariant") {
        c.simplified = bmpCharacters(value);
    } else if (field == u"kDefinition") {
        c.definition = value.toString();
    } else if (field == u"kTGH") {
        // "2013:1031"
        c.standardIndex = value.split(u' ').front().split(u':').back().toInt();
    }
}

namespace {

// Readings in the order shown: the customary one, those of the 2013 standard
// list, of the 1983 modern dictionary, the other kMandarin one, and the
// historical dictionary's only when nothing else knows the character.
void orderReadings(UnihanChar &c)
{
    QStringList tagged = c.readings;
    QStringList out;
    if (!c.mandarin.isEmpty())
        out << c.mandarin.front();
    for (const QString &tag : {u"1"_s, u"2"_s})
        for (const QString &r : tagged)
            if (r.startsWith(tag))
                addReading(out, r.mid(1));
    for (const QString &r : c.mandarin)
        addReading(out, r);
    if (out.size() <= 1)
        for (const QString &r : tagged)
            if (r.startsWith(u'3'))
                addReading(out, r.mid(1));
    c.readings = out;
}

} // namespace

QByteArray ReadBzip2File(const QString &path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        throw InputError(u"%1: 无法读取"_s.arg(path));
    int error = BZ_OK;
    BZFILE *bz = BZ2_bzReadOpen(&error, file.get(), 0, 0, nullptr, 0);
    if (error != BZ_OK)
        throw InputError(u"%1: 不是 bzip2 文件"_s.arg(path));
    QByteArray out;
    char buffer[1 << 16];
    while (error == BZ_OK) {
        const int n = BZ2_bzRead(&error, bz, buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, n);
    }
    BZ2_bzReadClose(nullptr, bz);
    if (error != BZ_STREAM_END)
        throw InputError(u"%1: bzip2 数据损坏（%2）"_s.arg(path).arg(error));
    return out;
}

UnihanData ReadUnihan(const QString &dir)
{
    static const QStringList files{u"Unihan_Readings"_s, u"Unihan_IRGSources"_s, u"Unihan_RadicalStrokeCounts"_s,
                                   u"Unihan_Variants"_s, u"Unihan_OtherMappings"_s};
    UnihanData data;
    for (const QString &name : files) {
        const QString path = QDir(dir).filePath(name + u".txt.bz2"_s);
        const QString text = QString::fromUtf8(ReadBzip2File(path));
        for (QStringView line : QStringView(text).split(u'\n'))
            AddUnihanLine(data, line);
    }
    for (UnihanChar &c : data)
        orderReadings(c);
    if (data.size() < 20000)
        throw InputError(u"%1: Unihan 数据不完整（只有 %2 个字）"_s.arg(dir).arg(data.size()));
    return data;
}

QHash<QString, QChar> ReadRadicalCharacters(const QString &dir)
{
    const QString path = QDir(dir).filePath(u"CJKRadicals.txt"_s);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取：%2"_s.arg(path, f.errorString()));
    QHash<QString, QChar> out;
    int full = 0;
    const QString text = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.front() == u'#')
            continue;
        const auto parts = line.split(u';');
        if (parts.size() < 3)
            continue;
        const QString radical = parts[0].trimmed().toString();
        const int cp = parts[2].trimmed().toInt(nullptr, 16);
        if (cp > 0 && cp < 0x10000) {
            out.insert(radical, QChar(cp));
            if (!radical.contains(u'\''))
                ++full;
        }
    }
    if (full != 214)
        throw InputError(u"%1: 应有 214 个部首，读到 %2 个"_s.arg(path).arg(full));
    return out;
}

} // namespace qelvora::makedata
