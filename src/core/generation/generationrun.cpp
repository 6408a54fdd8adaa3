#include "core/generation/generationrun.h"

#include "core/generation/resultrows.h"
#include "core/generation/textgrid.h"
#include "core/store/datastore.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora {

QStringList CommonCharacters(DataStore &store, bool boys)
{
    const View view = boys ? View::BoysCommon : View::GirlsCommon;
    QStringList list;
    const int n = store.RowCount(view);
    list.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const QString zi = store.RowAt(view, i).at(0);
        if (!zi.isEmpty())
            list << zi;
    }
    return list;
}

QStringList AttestedPairs(DataStore &store, const QStringList &list)
{
    if (!HasTable(store, u"虚字名字"_s) || !HasTable(store, u"虚字"_s))
        return {};
    QSet<QString> grammar;
    for (const Row &r : store.RunQuery(u"SELECT zi FROM 虚字"_s))
        grammar.insert(r.value(u"zi"_s));
    const QSet<QString> listed(list.cbegin(), list.cend());
    QStringList out;
    for (const Row &r : store.RunQuery(u"SELECT 名字 FROM 虚字名字"_s)) {
        const QString pair = r.value(u"名字"_s);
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
    return {c, m_chars->kangxi(c), LookupGivenNameCharacter(*m_chars, c)};
}

void GenerationRun::start(const CharTable &chars, const ScoreTables &scores, const QStringList &list,
                          const GenerationInputs &inputs, TextGridModel &grid, const QStringList &pairs)
{
    m_chars = &chars;
    m_scores = &scores;
    // The surname's counts take part in every candidate: without them no
    // candidate can be scored, so the run does not start.
    std::vector<Entry> surname;
    const QString surnameText = inputs.surname.left(2);
    const QList<CharInfo> surnameInfo = LookupSurname(chars, surnameText);
    for (qsizetype i = 0; i < surnameText.size(); ++i)
        surname.push_back({surnameText[i], chars.kangxi(surnameText[i]), surnameInfo[i]});
    if (surname.empty())
        ToNumber(QString());
    for (const Entry &s : surname)
        if (s.kangxi < 0)
            ToNumber(KangxiStrokes(chars, QString(s.zi)));
    m_surname = std::move(surname);

    m_singleName = inputs.singleName;
    m_sex = inputs.sex;
    m_elements = inputs.elements;
    m_hasFixed = !inputs.fixedCharacter.isEmpty();
    m_fixedFirst = inputs.fixedPosition != u"二";
    m_fixed = m_hasFixed ? entry(inputs.fixedCharacter[0]) : Entry{};

    m_list.clear();
    if (m_singleName && m_hasFixed && m_fixedFirst) {
        m_list.push_back(m_fixed);
    } else {
        m_list.reserve(static_cast<size_t>(list.size()));
        for (const QString &zi : list)
            m_list.push_back(entry(zi.isEmpty() ? QChar() : zi[0]));
    }
    const qint64 n = static_cast<qint64>(m_list.size());
    m_crossed = (m_singleName || m_hasFixed) ? n : n * n;
    m_pairs.clear();
    for (const QString &pair : m_singleName ? QStringList() : pairs)
        if (pair.size() == 2 && (!m_hasFixed || pair[m_fixedFirst ? 0 : 1] == m_fixed.zi))
            m_pairs.emplace_back(entry(pair[0]), entry(pair[1]));
    m_total = m_crossed + static_cast<qint64>(m_pairs.size());

    grid.setGridRowCount(2);
    grid.setGridRow(1, {});
    m_grid = &grid;
    m_outer = m_inner = m_nextRow = 1;
    m_computed = 0;
    m_threshold = m_singleName ? 0 : 95;
    m_completionShown = false;
}

void GenerationRun::step()
{
    if (done() || !m_grid)
        return;
    const Entry *g1 = nullptr;
    const Entry *g2 = nullptr;
    const int n = static_cast<int>(m_list.size());
    if (m_computed >= m_crossed) {
        const auto &pair = m_pairs[static_cast<size_t>(m_computed - m_crossed)];
        g1 = &pair.first;
        g2 = &pair.second;
    } else if (m_singleName) {
        g1 = &m_list[static_cast<size_t>(m_outer++ - 1)];
    } else if (m_hasFixed) {
        const Entry *other = &m_list[static_cast<size_t>(m_outer++ - 1)];
        g1 = m_fixedFirst ? &m_fixed : other;
        g2 = m_fixedFirst ? other : &m_fixed;
    } else {
        g1 = &m_list[static_cast<size_t>(m_outer - 1)];
        g2 = &m_list[static_cast<size_t>(m_inner - 1)];
        if (++m_inner > n) {
            m_inner = 1;
            ++m_outer;
        }
    }
    ++m_computed;

    // A character without a Kangxi count gives no grids and no score: such a
    // candidate is counted but cannot be listed.
    if (g1->kangxi < 0 || (g2 && g2->kangxi < 0))
        return;
    const int s2 = m_surname.size() > 1 ? m_surname[1].kangxi : kAbsent;
    const Grids grids = ComputeGrids(m_surname[0].kangxi, s2, g1->kangxi, g2 ? g2->kangxi : kAbsent);
    const int score = m_scores->score(grids, m_sex);
    if (score >= m_threshold)
        keep(*g1, g2, grids, score);
}

namespace {

void appendNumber(QString &out, int n)
{
    char16_t digits[12];
    int i = 12;
    const bool negative = n < 0;
    unsigned v = negative ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        digits[--i] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        digits[--i] = u'-';
    out.append(reinterpret_cast<const QChar *>(digits + i), 12 - i);
}

} // namespace

void GenerationRun::keep(const Entry &g1, const Entry *g2, const Grids &grids, int score)
{
    // The per-character texts are those GatherNameInfo gives, gathered once
    // per character when the run starts; the row is written in one piece.
    std::array<const Entry *, 4> parts{};
    int count = 0;
    for (const Entry &s : m_surname)
        parts[static_cast<size_t>(count++)] = &s;
    parts[static_cast<size_t>(count++)] = &g1;
    if (g2)
        parts[static_cast<size_t>(count++)] = g2;

    const QChar sep = TextGridModel::separator();
    const int row = m_nextRow;
    QString text;
    text.reserve(128);
    appendNumber(text, row);
    text += sep;
    for (int i = 0; i < count; ++i)
        text += parts[static_cast<size_t>(i)]->zi;
    for (QString CharInfo::*field : {&CharInfo::pinyin, &CharInfo::element, &CharInfo::simplified, &CharInfo::kangxi}) {
        text += sep;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += u'-';
            text += parts[static_cast<size_t>(i)]->info.*field;
        }
    }
    text += sep;
    for (int n : {grids.tian, grids.ren, grids.di, grids.wai, grids.zong}) {
        appendNumber(text, n);
        text += u'-';
    }
    text.chop(1);
    text += sep;
    appendNumber(text, score);
    // The row is tested as the filter window tests a listed one, so the two
    // agree on every name.
    if (m_elements && !PassesElements(*m_elements, {m_surname.size() == 1, m_singleName}, text))
        return;

    if (m_grid->gridRowCount() <= row)
        m_grid->setGridRowCount(row + 1);
    m_grid->setRowText(row, text);
    ++m_nextRow;
    m_grid->setGridRowCount(m_nextRow);
}

} // namespace qelvora
