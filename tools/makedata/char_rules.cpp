/*
 * Turns a Unihan radical/stroke field and a pinyin reading into the stroke count and element used
 * for naming. A field goes through ParseRadicalStroke first; its result feeds NamingStrokes, and
 * its radical also goes to NamingElement, which falls back on the reading. The functions keep no
 * state between calls, and failure comes back as nullopt, 0 or an empty string, not as an
 * exception.
 */
#include "char_rules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

std::optional<RadicalStroke> ParseRadicalStroke(const QString &field)
{
    QString first = field.section(u' ', 0, 0, QString::SectionSkipEmpty);
    first.remove(u'\'');
    const qsizetype dot = first.indexOf(u'.');
    // Covers an empty field (-1) as well as one that starts with the dot. "120'.3" has become
    // "120.3" by now, giving radical 120 and residual 3.
    if (dot <= 0)
        return std::nullopt;
    bool okRadical = false;
    bool okResidual = false;
    RadicalStroke rs;
    rs.radical = first.left(dot).toInt(&okRadical);
    rs.residual = first.mid(dot + 1).toInt(&okResidual);
    if (!okRadical || !okResidual || FullRadicalStrokes(rs.radical) == 0)
        return std::nullopt;
    return rs;
}

int FullRadicalStrokes(int radical)
{
    // Last radical number of each stroke count, 1 to 17 strokes.
    static constexpr int lastOfCount[] = {6,   29,  60,  94,  117, 146, 166, 175, 186,
                                          194, 200, 204, 208, 210, 211, 213, 214};
    if (radical < 1 || radical > 214)
        return 0;
    int strokes = 1;
    // The first bound not below the radical decides: 85 is above 6, 29 and 60 but not above 94,
    // the fourth entry, so it has 4 strokes.
    for (int last : lastOfCount) {
        if (radical <= last)
            return strokes;
        ++strokes;
    }
    return 0;
}

int NamingStrokes(QChar character, const RadicalStroke &countedForm)
{
    // Naming counts a numeral by the number it stands for (四 is 4, not 5).
    static const QString numerals = u"一二三四五六七八九十"_s;
    const qsizetype n = numerals.indexOf(character);
    if (n >= 0)
        return static_cast<int>(n) + 1;
    // "85.7" gives 4 + 7 = 11; a negative residual such as "96.-1" subtracts.
    return FullRadicalStrokes(countedForm.radical) + countedForm.residual;
}

QString NamingElement(int radical, const QString &mainReading)
{
    switch (radical) {
    case 167: // 金
    case 18:  // 刀
        return u"金"_s;
    case 75:  // 木
    case 140: // 艸
    case 118: // 竹
        return u"木"_s;
    case 85:  // 水
    case 15:  // 冫
    case 173: // 雨
        return u"水"_s;
    case 86: // 火
        return u"火"_s;
    case 32:  // 土
    case 46:  // 山
    case 112: // 石
        return u"土"_s;
    default:
        break;
    }
    const QString py = PlainPinyin(mainReading).toLower();
    if (py.isEmpty() || !py[0].isLetter())
        return {};
    // Must come before the single-letter switch, which would put zh under 金 with z.
    if (py.startsWith(u"zh"))
        return u"火"_s;
    if (py.startsWith(u"ch") || py.startsWith(u"sh"))
        return u"金"_s;
    switch (py[0].unicode()) {
    case u'b':
    case u'p':
    case u'm':
    case u'f':
    case u'h':
        return u"水"_s;
    case u'd':
    case u't':
    case u'n':
    case u'l':
        return u"火"_s;
    case u'g':
    case u'k':
    case u'j':
    case u'q':
        return u"木"_s;
    case u'z':
    case u'c':
    case u's':
    case u'r':
    case u'x':
        return u"金"_s;
    default: // y, w and readings that start with a vowel
        return u"土"_s;
    }
}

QString PlainPinyin(const QString &reading)
{
    const QString d = reading.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (qsizetype i = 0; i < d.size(); ++i) {
        const QChar c = d[i];
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Decomposition puts the diaeresis right after its base letter, so ǘ arrives as u,
        // diaeresis, acute: the u becomes v and both marks are skipped.
        const bool umlaut = i + 1 < d.size() && d[i + 1].unicode() == 0x0308;
        if (umlaut && (c == u'u' || c == u'U'))
            out += c == u'u' ? u'v' : u'V';
        else
            out += c;
    }
    return out;
}

} // namespace qelvora::makedata
