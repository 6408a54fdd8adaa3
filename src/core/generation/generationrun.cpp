/*
 * Runs through the candidate given names for a surname and lists those that score high enough in
 * the grid. start prepares the characters, the attested pairs and a table of scores by stroke
 * count, and sets the counters back. advance then works through a limited number of candidates per
 * call, so a long run can be split into portions. It decides by table look-up and calls keep for a
 * candidate that reaches the threshold; keep writes out the full row. The run stores pointers to
 * the character table, score tables and grid, which must outlive it.
 */
#include "core/generation/generationrun.h"

#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/store/datastore.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace qelvora {

QStringList CommonCharacters(DataStore &store, bool boys)
{
    const View view = boys ? View::BoysCommon : View::GirlsCommon;
    QStringList list;
    const int n = store.RowCount(view);
    list.reserve(n);
    // The view's rows are numbered from 1, so the loop includes n.
    for (int i = 1; i <= n; ++i) {
        const QString zi = store.RowAt(view, i).at(0);
        if (!zi.isEmpty())
            list << zi;
    }
    return list;
}

QStringList AttestedPairs(DataStore &store, const QStringList &list)
{
    // Both tables are needed to judge a pair; a store that lacks either one yields no pairs.
    if (!HasTable(store, u"虚字名字"_s) || !HasTable(store, u"虚字"_s))
        return {};
    QSet<QString> grammar;
    for (const Row &r : store.RunQuery(u"SELECT zi FROM 虚字"_s))
        grammar.insert(r.value(u"zi"_s));
    const QSet<QString> listed(list.cbegin(), list.cend());
    QStringList out;
    for (const Row &r : store.RunQuery(u"SELECT 名字 FROM 虚字名字"_s)) {
        const QString pair = r.value(u"名字"_s);
        // Each character may qualify by either set, so a pair can join a grammar word to a listed
        // character.
        const bool fits = pair.size() == 2 && std::all_of(pair.cbegin(), pair.cend(), [&](QChar c) {
                              return grammar.contains(QString(c)) || listed.contains(QString(c));
                          });
        if (fits)
            out << pair;
    }
    return out;
}

GenerationRun::Entry GenerationRun::entry(QChar c) const
{
    // The column comes with the score table.
    return {c, m_chars->kangxi(c), LookupGivenNameCharacter(*m_chars, c)};
}

// Scores depend on characters only through their stroke counts, so each distinct count gets one
// column and the table stays small however long the list is. Counts met in the order 8, 3, 8 get
// columns 1 and 2; column 3 stands for no second character, and the table has 4 x 4 cells. It must
// run after the surname, sex, list, pairs and fixed character are set, since it reads them all and
// writes the columns back into the entries.
void GenerationRun::makeScoreTable()
{
    // Every count a character of the run can bring: the list's, the fixed
    // character's and those of the attested pairs (all read before).
    m_countColumn.assign(1, 0);
    // Column 0 is reserved for characters without a count. It also marks a count not yet seen in
    // m_countColumn, so real columns start at 1.
    m_columns = 1;
    const auto add = [this](int kangxi) {
        if (kangxi < 0)
            return;
        if (kangxi >= static_cast<int>(m_countColumn.size()))
            m_countColumn.resize(static_cast<size_t>(kangxi) + 1, 0);
        if (m_countColumn[static_cast<size_t>(kangxi)] == 0)
            m_countColumn[static_cast<size_t>(kangxi)] = m_columns++;
    };
    for (Entry &e : m_list)
        add(e.kangxi);
    for (auto &[a, b] : m_pairs) {
        add(a.kangxi);
        add(b.kangxi);
    }
    if (m_hasFixed)
        add(m_fixed.kangxi);
    const int absent = m_columns++;
    // The reverse map, from column to stroke count. The last column keeps kAbsent, which is how
    // the grids are told that there is no second character.
    std::vector<int> countOf(static_cast<size_t>(m_columns), kAbsent);
    for (size_t k = 0; k < m_countColumn.size(); ++k)
        if (m_countColumn[k] != 0)
            countOf[static_cast<size_t>(m_countColumn[k])] = static_cast<int>(k);

    const int s1 = m_surname[0].kangxi;
    const int s2 = m_surname.size() > 1 ? m_surname[1].kangxi : kAbsent;
    // Row 0 and column 0 are never filled below, so a character without a count scores -1 in
    // either place.
    m_scoreTable.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_columns), std::int8_t{-1});
    // The first given character is never absent, so a stops short of the last column while b
    // includes it.
    for (int a = 1; a < absent; ++a)
        for (int b = 1; b <= absent; ++b) {
            const Grids g = ComputeGrids(s1, s2, countOf[static_cast<size_t>(a)], countOf[static_cast<size_t>(b)]);
            m_scoreTable[static_cast<size_t>(a * m_columns + b)] = static_cast<std::int8_t>(m_scores->score(g, m_sex));
        }

    const auto columnOf = [this](Entry &e) {
        e.column = e.kangxi >= 0 ? m_countColumn[static_cast<size_t>(e.kangxi)] : 0;
    };
    for (Entry &e : m_list)
        columnOf(e);
    for (auto &[a, b] : m_pairs) {
        columnOf(a);
        columnOf(b);
    }
    if (m_hasFixed)
        columnOf(m_fixed);
    // The list's columns once more in an array of their own, index for index with m_list, for the
    // inner loop of advance.
    m_listColumns.clear();
    m_listColumns.reserve(m_list.size());
    for (const Entry &e : m_list)
        m_listColumns.push_back(e.column);
}

int GenerationRun::scoreOf(const Entry &g1, const Entry *g2) const
{
    // A single name reads the last column, the one for an absent second character.
    const int b = g2 ? g2->column : m_columns - 1;
    return m_scoreTable[static_cast<size_t>(g1.column * m_columns + b)];
}

void GenerationRun::start(const CharTable &chars, const ScoreTables &scores, const QStringList &list,
                          const GenerationInputs &inputs, TextGridModel &grid, const QStringList &pairs,
                          std::optional<NameOrder> order)
{
    m_chars = &chars;
    m_scores = &scores;
    // The surname's counts take part in every candidate: without them no
    // candidate can be scored, so the run does not start.
    std::vector<Entry> surname;
    // At most two characters count as the surname; keep has room for two of them plus two given
    // characters.
    const QString surnameText = inputs.surname.left(2);
    const QList<CharInfo> surnameInfo = LookupSurname(chars, surnameText);
    for (qsizetype i = 0; i < surnameText.size(); ++i)
        surname.push_back({surnameText[i], chars.kangxi(surnameText[i]), surnameInfo[i]});
    if (surname.empty())
        ToNumber(QString());
    for (const Entry &s : surname)
        if (s.kangxi < 0)
            ToNumber(KangxiStrokes(chars, QString(s.zi)));
    // The surname is built in a local and moved in only after both checks above.
    m_surname = std::move(surname);

    m_singleName = inputs.singleName;
    m_sex = inputs.sex;
    m_elements = inputs.elements;
    m_hasFixed = !inputs.fixedCharacter.isEmpty();
    // Any position other than 二 counts as the first.
    m_fixedFirst = inputs.fixedPosition != u"二";
    m_fixed = m_hasFixed ? entry(inputs.fixedCharacter[0]) : Entry{};

    m_list.clear();
    // With a single name whose one character is fixed there is just one candidate, so the list is
    // not needed.
    if (m_singleName && m_hasFixed && m_fixedFirst) {
        m_list.push_back(m_fixed);
    } else {
        m_list.reserve(static_cast<size_t>(list.size()));
        // An empty text still takes its place in the list, as a null character.
        for (const QString &zi : list)
            m_list.push_back(entry(zi.isEmpty() ? QChar() : zi[0]));
    }
    const qint64 n = static_cast<qint64>(m_list.size());
    // Free pairs cross the list with itself: 100 characters give 10,000 candidates, but only 100
    // when one place is fixed or missing. The product is taken in 64 bits because 50,000
    // characters would already give 2,500,000,000.
    m_crossed = (m_singleName || m_hasFixed) ? n : n * n;
    m_pairs.clear();
    // Attested pairs have two characters, so a single name takes none. With a fixed character,
    // only pairs that hold it in its own place remain.
    for (const QString &pair : m_singleName ? QStringList() : pairs)
        if (pair.size() == 2 && (!m_hasFixed || pair[m_fixedFirst ? 0 : 1] == m_fixed.zi))
            m_pairs.emplace_back(entry(pair[0]), entry(pair[1]));
    m_total = m_crossed + static_cast<qint64>(m_pairs.size());
    makeScoreTable();

    QString surnameChars;
    for (const Entry &s : m_surname)
        surnameChars += s.zi;
    if (order) {
        order->surnameLength = static_cast<int>(m_surname.size());
        order->male = m_sex == Sex::Boy;
        m_keys.reset(*order, surnameChars);
    } else {
        m_keys.clear();
    }

    // Results start at row 1, which is emptied here so that no text of an earlier run remains in
    // it.
    grid.setGridRowCount(2);
    grid.setGridRow(1, {});
    m_grid = &grid;
    m_outer = m_inner = m_nextRow = 1;
    m_computed = 0;
    // Even the threshold of 0 for single names keeps out the -1 of candidates that cannot be
    // scored.
    m_threshold = m_singleName ? 0 : 95;
    m_completionShown = false;
}

// Returns how many candidates were examined, not how many were listed. The position lives in
// m_computed, m_outer and m_inner, so the next call resumes exactly where this one stopped, even
// in the middle of a row.
qint64 GenerationRun::advance(qint64 count)
{
    if (done() || !m_grid || count <= 0)
        return 0;
    const qint64 first = m_computed;
    const qint64 end = std::min(m_total, m_computed + count);
    const int n = static_cast<int>(m_list.size());
    // A candidate with a character without a Kangxi count has no grids and
    // no score (-1 in the table): it is counted but cannot be listed.
    while (m_computed < end) {
        // The crossed candidates come first; the attested pairs follow, indexed by what m_computed
        // exceeds them by.
        if (m_computed >= m_crossed) {
            const auto &pair = m_pairs[static_cast<size_t>(m_computed - m_crossed)];
            ++m_computed;
            if (scoreOf(pair.first, &pair.second) >= m_threshold)
                keep(pair.first, &pair.second);
        } else if (m_singleName) {
            const Entry &g1 = m_list[static_cast<size_t>(m_outer++ - 1)];
            ++m_computed;
            if (scoreOf(g1, nullptr) >= m_threshold)
                keep(g1, nullptr);
        } else if (m_hasFixed) {
            const Entry &other = m_list[static_cast<size_t>(m_outer++ - 1)];
            const Entry &g1 = m_fixedFirst ? m_fixed : other;
            const Entry &g2 = m_fixedFirst ? other : m_fixed;
            ++m_computed;
            if (scoreOf(g1, &g2) >= m_threshold)
                keep(g1, &g2);
        } else {
            // The rest of the outer character's row, or as much of it as the
            // count allows: one look-up a candidate.
            const Entry &g1 = m_list[static_cast<size_t>(m_outer - 1)];
            const int from = m_inner - 1;
            // With 100 characters, m_inner at 61 and 60 candidates still to do, this pass covers
            // indexes 60 to 99. The next outer character then covers 0 to 19 and leaves m_inner at
            // 21.
            const int to = static_cast<int>(std::min<qint64>(n, from + (end - m_computed)));
            const std::int8_t *scores = m_scoreTable.data() + static_cast<size_t>(g1.column * m_columns);
            const std::int32_t *columns = m_listColumns.data();
            const int threshold = m_threshold;
            for (int j = from; j < to; ++j)
                if (scores[columns[j]] >= threshold)
                    keep(g1, &m_list[static_cast<size_t>(j)]);
            m_computed += to - from;
            m_inner = to + 1;
            if (m_inner > n) {
                m_inner = 1;
                ++m_outer;
            }
        }
    }
    return m_computed - first;
}

namespace {

// A row's text written into a buffer of UTF-16 units large enough for it.
class RowWriter {
public:
    explicit RowWriter(char16_t *at) : m_begin(at), m_at(at) {}
    void put(char16_t c) { *m_at++ = c; }
    // Nothing here checks the space left: the buffer must have been sized from widthOf beforehand.
    void put(const QString &text)
    {
        std::memcpy(m_at, text.constData(), static_cast<size_t>(text.size()) * sizeof(char16_t));
        m_at += text.size();
    }
    void number(int n)
    {
        // Digits are filled in from the end. Ten digits and a sign are the longest 32-bit number,
        // so twelve units suffice.
        char16_t digits[12];
        int i = 12;
        const bool negative = n < 0;
        // Negating as unsigned also works for the smallest int, whose positive value does not fit
        // an int.
        unsigned v = negative ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
        // The loop runs at least once, so 0 is written as one digit.
        do {
            digits[--i] = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        } while (v);
        if (negative)
            digits[--i] = u'-';
        std::memcpy(m_at, digits + i, static_cast<size_t>(12 - i) * sizeof(char16_t));
        m_at += 12 - i;
    }
    qsizetype size() const { return m_at - m_begin; }
    const QChar *data() const { return reinterpret_cast<const QChar *>(m_begin); }

private:
    char16_t *m_begin;
    char16_t *m_at;
};

// The most a character adds to a row: itself and its four texts, each with a
// separator or dash.
qsizetype widthOf(const CharInfo &info)
{
    return 1 + info.pinyin.size() + info.element.size() + info.simplified.size() + info.kangxi.size() + 4;
}

// Room past a row's text for a 序号 two digits longer: the sorts renumber
// rows in place.
constexpr qsizetype kNumberRoom = 2;

} // namespace

void GenerationRun::keep(const Entry &g1, const Entry *g2)
{
    // The per-character texts are those GatherNameInfo gives, gathered once
    // per character when the run starts; the row is written into a buffer
    // kept from row to row and copied out at its own length, its only
    // allocation.
    std::array<const Entry *, 4> parts{};
    int count = 0;
    qsizetype width = 12 + 1 + 5 * 12 + 12 + 8; // 序号, separators, the grids, the score
    for (const Entry &s : m_surname) {
        parts[static_cast<size_t>(count++)] = &s;
        width += widthOf(s.info);
    }
    parts[static_cast<size_t>(count++)] = &g1;
    width += widthOf(g1.info);
    if (g2) {
        parts[static_cast<size_t>(count++)] = g2;
        width += widthOf(g2->info);
    }
    // The buffer only grows, and it must do so before RowWriter takes its pointer, because a
    // resize can move the data.
    if (static_cast<qsizetype>(m_buffer.size()) < width)
        m_buffer.resize(static_cast<size_t>(width));
    const int s2 = m_surname.size() > 1 ? m_surname[1].kangxi : kAbsent;
    // The table holds scores only, and the row also prints the five grids, so they are computed
    // again for the few candidates that get this far.
    const Grids grids = ComputeGrids(m_surname[0].kangxi, s2, g1.kangxi, g2 ? g2->kangxi : kAbsent);
    const int score = m_scores->score(grids, m_sex);

    const char16_t sep = TextGridModel::separator().unicode();
    const int row = m_nextRow;
    RowWriter text(m_buffer.data());
    text.number(row);
    text.put(sep);
    for (int i = 0; i < count; ++i)
        text.put(parts[static_cast<size_t>(i)]->zi.unicode());
    // The given name's place is noted now, while it ends the text. For row 7 with 王小明 the text is
    // 5 units long, so the given name runs from 3 to 5.
    const qsizetype givenEnd = text.size();
    const qsizetype givenAt = givenEnd - (g2 ? 2 : 1);
    // One column per field, with the texts of surname and given name joined by dashes in name
    // order.
    for (QString CharInfo::*field : {&CharInfo::pinyin, &CharInfo::element, &CharInfo::simplified, &CharInfo::kangxi}) {
        text.put(sep);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text.put(u'-');
            text.put(parts[static_cast<size_t>(i)]->info.*field);
        }
    }
    text.put(sep);
    text.number(grids.tian);
    for (int n : {grids.ren, grids.di, grids.wai, grids.zong}) {
        text.put(u'-');
        text.number(n);
    }
    text.put(sep);
    text.number(score);

    QString out;
    out.reserve(text.size() + kNumberRoom);
    out.append(text.data(), text.size());
    // The row is tested as the filter window tests a listed one, so the two
    // agree on every name.
    if (m_elements && !PassesElements(*m_elements, {m_surname.size() == 1, m_singleName}, out))
        return;
    // The key is added only for a row that will be listed, which keeps keys and rows in the same
    // order.
    if (m_keys.active())
        m_keys.append(QStringView(text.data() + givenAt, givenEnd - givenAt));

    // The first result finds the two rows made by start and needs no resize; the second, at row 2,
    // raises the count to 3.
    if (m_grid->gridRowCount() != row + 1)
        m_grid->setGridRowCount(row + 1);
    m_grid->setRowText(row, std::move(out));
    ++m_nextRow;
}

} // namespace qelvora
