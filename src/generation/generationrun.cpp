#include "generation/generationrun.h"

#include "generation/resultrows.h"
#include "generation/textgrid.h"
#include "store/datastore.h"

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

GenerationRun::Entry GenerationRun::entry(QChar c) const
{
    return {c, m_chars->kangxi(c), LookupCharacter(*m_chars, c)};
}

void GenerationRun::start(const CharTable &chars, const ScoreTables &scores, const QStringList &list,
                          const GenerationInputs &inputs, TextGridModel &grid)
{
    m_chars = &chars;
    m_scores = &scores;
    // The surname's counts take part in every candidate: without them no
    // candidate can be scored, so the run does not start.
    std::vector<Entry> surname;
    for (QChar c : inputs.surname.left(2))
        surname.push_back(entry(c));
    if (surname.empty())
        ToNumber(QString());
    for (const Entry &s : surname)
        if (s.kangxi < 0)
            ToNumber(KangxiStrokes(chars, QString(s.zi)));
    m_surname = std::move(surname);

    m_singleName = inputs.singleName;
    m_sex = inputs.sex;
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
    m_total = (m_singleName || m_hasFixed) ? n : n * n;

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
    if (m_singleName) {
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

void GenerationRun::keep(const Entry &g1, const Entry *g2, const Grids &grids, int score)
{
    // The per-character texts are those GatherNameInfo gives, gathered once
    // per character when the run starts.
    std::array<const Entry *, 4> parts{};
    int count = 0;
    for (const Entry &s : m_surname)
        parts[static_cast<size_t>(count++)] = &s;
    parts[static_cast<size_t>(count++)] = &g1;
    if (g2)
        parts[static_cast<size_t>(count++)] = g2;

    NameResult r;
    for (int i = 0; i < count; ++i) {
        const Entry &e = *parts[static_cast<size_t>(i)];
        r.name += e.zi;
        if (i > 0) {
            r.pinyin += u'-';
            r.elements += u'-';
            r.simplified += u'-';
            r.kangxi += u'-';
        }
        r.pinyin += e.info.pinyin;
        r.elements += e.info.element;
        r.simplified += e.info.simplified;
        r.kangxi += e.info.kangxi;
    }
    r.grids = u"%1-%2-%3-%4-%5"_s.arg(grids.tian).arg(grids.ren).arg(grids.di).arg(grids.wai).arg(grids.zong);
    r.score = QString::number(score);

    const int row = m_nextRow;
    if (m_grid->gridRowCount() <= row)
        m_grid->setGridRowCount(row + 1);
    m_grid->setRowText(row, ResultRowText(row, r));
    ++m_nextRow;
    m_grid->setGridRowCount(m_nextRow);
}

} // namespace qelvora
