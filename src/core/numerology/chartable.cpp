/*
 * Loads the character data from the store once and answers look-ups of strokes, elements and
 * readings from memory. FromStore reads the rows, the constructor indexes them by UTF-16 code
 * unit, and setNameReadings adds the readings used in names. LookupCharacter gives the plain
 * dictionary data; the surname and given-name variants lay their readings over it, and
 * GatherNameInfo combines both for a whole name.
 */
#include "core/numerology/chartable.h"

#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// A count that is a lone line break is treated as no count.
bool isBlankCount(const QString &s)
{
    return s.isEmpty() || s == u"\r" || s == u"\n";
}

} // namespace

bool HasTable(DataStore &store, const QString &table)
{
    // A data file made before a table was added lacks it; the program then
    // does without what the table adds.
    return !store.RunQuery(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {table}).isEmpty();
}

const QStringList &ElementNames()
{
    // The order is a contract: positions in this list serve as element numbers, also as indexes
    // into score tables.
    static const QStringList names{u"金"_s, u"木"_s, u"水"_s, u"火"_s, u"土"_s};
    return names;
}

int ElementIndex(const QString &element)
{
    return static_cast<int>(ElementNames().indexOf(element));
}

// The first row of a character wins in both lists. Entries that are not exactly one UTF-16 unit
// long get no index, though they stay in rows().
CharTable::CharTable(const QList<CharacterRow> &characters, const QList<WuxingRow> &wuxing) : m_rows(characters)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString &zi = m_rows[i].zi;
        if (zi.size() == 1 && m_rowOf[zi[0].unicode()] < 0)
            m_rowOf[zi[0].unicode()] = i;
    }
    // The seen flags are needed because a first row with an empty count leaves the same values as
    // no row; without them a later duplicate would replace it.
    std::vector<bool> seen(65536, false);
    for (const WuxingRow &w : wuxing) {
        if (w.zi.size() != 1 || seen[w.zi[0].unicode()])
            continue;
        const char16_t u = w.zi[0].unicode();
        seen[u] = true;
        m_wuxingBihua[u] = w.bihua;
        bool ok = false;
        const int n = w.bihua.toInt(&ok);
        // Counts outside 0..999 or not numeric become -1, which also keeps the value within
        // qint16.
        m_kangxi[u] = (ok && n >= 0 && n < 1000 && !isBlankCount(w.bihua)) ? static_cast<qint16>(n) : -1;
        m_element[u] = static_cast<qint8>(ElementIndex(w.wuxing));
    }
}

CharTable CharTable::FromStore(DataStore &store)
{
    QList<CharacterRow> chars;
    const int n = store.RowCount(View::Characters);
    chars.reserve(n);
    // The store numbers its rows from 1. Columns are taken by position, so their order in the view
    // must match the fields of CharacterRow.
    for (int i = 1; i <= n; ++i) {
        const Row r = store.RowAt(View::Characters, i);
        chars.append({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4), r.at(5)});
    }
    QList<WuxingRow> wx;
    const int m = store.RowCount(View::Wuxing);
    wx.reserve(m);
    for (int i = 1; i <= m; ++i) {
        const Row r = store.RowAt(View::Wuxing, i);
        wx.append({r.at(0), r.at(1), r.at(2)});
    }
    CharTable table(chars, wx);
    QHash<QString, QStringList> surnames;
    // A reading such as "ōu yáng" is split into one entry per character. Unlike the character
    // rows, a repeated key here keeps its last row.
    if (HasTable(store, u"姓氏读音"_s))
        for (const Row &r : store.RunQuery(u"SELECT xing, pinyin FROM 姓氏读音"_s))
            surnames.insert(r.value(u"xing"_s), r.value(u"pinyin"_s).split(u' ', Qt::SkipEmptyParts));
    QHash<QChar, QString> given;
    const Rows givenRows =
        HasTable(store, u"名字读音"_s) ? store.RunQuery(u"SELECT zi, pinyin FROM 名字读音"_s) : Rows();
    for (const Row &r : givenRows) {
        const QString zi = r.value(u"zi"_s);
        if (zi.size() == 1)
            given.insert(zi[0], r.value(u"pinyin"_s));
    }
    table.setNameReadings(std::move(surnames), std::move(given));
    return table;
}

void CharTable::setNameReadings(QHash<QString, QStringList> surnames, QHash<QChar, QString> given)
{
    m_surnameReading = std::move(surnames);
    m_givenReading = std::move(given);
}

// The pointer refers to an element of m_rows and is valid only while this table lives; null means
// no row.
const CharacterRow *CharTable::row(QChar c) const
{
    const qint32 i = m_rowOf[c.unicode()];
    return i < 0 ? nullptr : &m_rows[i];
}

QString CharTable::wuxingStrokesText(QChar c) const
{
    return m_wuxingBihua[c.unicode()];
}

bool IsKnownCharacter(const CharTable &table, const QString &text)
{
    if (text.isEmpty())
        return false;
    bool all = true;
    for (QChar c : text)
        all = table.contains(c) && all;
    return all;
}

// An unknown character yields only zi, the other texts stay empty. The Kangxi count falls back to
// the dictionary's count when its own is blank, which KangxiStrokes does not do.
CharInfo LookupCharacter(const CharTable &table, QChar c)
{
    CharInfo info;
    info.zi = QString(c);
    const CharacterRow *r = table.row(c);
    if (!r)
        return info;
    info.pinyin = r->pinyin;
    info.py = r->py;
    info.element = r->wuxing;
    info.simplified = r->bihua;
    // A lone CR or LF in 五行.bihua is as good as empty here too.
    info.kangxi = isBlankCount(r->kangxi) ? r->bihua : r->kangxi;
    return info;
}

CharInfo LookupGivenNameCharacter(const CharTable &table, QChar c)
{
    CharInfo info = LookupCharacter(table, c);
    const QString reading = table.givenNameReading(c);
    // An unknown character stays without pinyin even if a reading exists; py is derived again so
    // that it agrees with the new reading.
    if (!reading.isEmpty() && !info.pinyin.isEmpty()) {
        info.pinyin = reading;
        info.py = TonelessPinyin(reading);
    }
    return info;
}

QList<CharInfo> LookupSurname(const CharTable &table, const QString &surname)
{
    QList<CharInfo> out;
    const QStringList reading = table.surnameReading(surname);
    for (qsizetype i = 0; i < surname.size(); ++i) {
        out << LookupCharacter(table, surname[i]);
        // A reading that does not fit the surname's length is not used.
        if (reading.size() == surname.size() && !out.back().pinyin.isEmpty()) {
            out.back().pinyin = reading[i];
            out.back().py = TonelessPinyin(reading[i]);
        }
    }
    return out;
}

QString TonelessPinyin(const QString &pinyin)
{
    // Decomposition splits "ǜ" into u, diaeresis and grave. The diaeresis comes directly after the
    // u, so looking one unit ahead is enough to write v, and both marks are then skipped: "lǜ"
    // becomes "lv".
    const QString d = pinyin.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (qsizetype i = 0; i < d.size(); ++i) {
        const QChar c = d[i];
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const bool umlaut = i + 1 < d.size() && d[i + 1].unicode() == 0x0308;
        out += umlaut && c == u'u' ? QChar(u'v') : c;
    }
    return out;
}

QString KangxiStrokes(const CharTable &table, const QString &character)
{
    if (character.isEmpty())
        return {};
    const QString s = table.wuxingStrokesText(character[0]);
    return isBlankCount(s) ? QString() : s;
}

NameInfo GatherNameInfo(const CharTable &table, const QString &fullName, bool singleSurname, bool singleGivenName)
{
    // Positions of A, B, C, D in the name; -1 marks an absent slot.
    const int a = 0;
    // With a two-character surname and a single given name the positions are 0, 1, 2, -1; with a
    // single surname and two given characters they are 0, -1, 1, 2.
    const int b = singleSurname ? -1 : 1;
    const int c = singleSurname ? 1 : 2;
    const int d = singleGivenName ? -1 : c + 1;
    const std::array<int, 4> pos{a, b, c, d};

    NameInfo info;
    const QList<CharInfo> surname = LookupSurname(table, fullName.left(singleSurname ? 1 : 2));
    QStringList py, el, simp, kx;
    for (int s = 0; s < 4; ++s) {
        // Absent slots add nothing to the joined texts, while a present but unknown character adds
        // an empty item and so keeps its hyphen.
        if (pos[s] < 0 || pos[s] >= fullName.size())
            continue;
        // The surname starts the name, so a position in the name is also the index in the surname
        // list.
        info.parts[s] = s < 2 ? surname.value(pos[s]) : LookupGivenNameCharacter(table, fullName[pos[s]]);
        py << info.parts[s].pinyin;
        el << info.parts[s].element;
        simp << info.parts[s].simplified;
        kx << info.parts[s].kangxi;
    }
    info.pinyin = py.join(u'-');
    info.elements = el.join(u'-');
    info.simplified = simp.join(u'-');
    info.kangxi = kx.join(u'-');
    return info;
}

} // namespace qelvora
