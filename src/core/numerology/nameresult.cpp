#include "core/numerology/nameresult.h"

#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

NameResult NameResult::FromCells(const QStringList &cells)
{
    return {cells.value(0), cells.value(1), cells.value(2), cells.value(3),
            cells.value(4), cells.value(5), cells.value(6)};
}

NameResult ScoreFullName(const CharTable &chars, const ScoreTables &scores, const QString &fullName, bool singleSurname,
                         bool singleName, Sex sex)
{
    const NameInfo info = GatherNameInfo(chars, fullName, singleSurname, singleName);
    const FiveGrids g =
        ComputeFiveGrids(info.parts[0].kangxi, info.parts[1].kangxi, info.parts[2].kangxi, info.parts[3].kangxi);
    const QString score = ScoreName(scores, SexCode(sex), g.tian, g.ren, g.di, g.wai, g.zong);
    return {fullName, info.pinyin, info.elements, info.simplified, info.kangxi, g.text(), score};
}

const CharTable &NameData::chars()
{
    if (!m_chars)
        m_chars = std::make_unique<CharTable>(CharTable::FromStore(m_store));
    return *m_chars;
}

const ScoreTables &NameData::scores()
{
    if (!m_scores)
        m_scores = std::make_unique<ScoreTables>(ScoreTables::FromStore(m_store));
    return *m_scores;
}

const NameChecker &NameData::checker()
{
    if (!m_checker)
        m_checker = std::make_unique<NameChecker>(NameChecker::FromStore(m_store, chars()));
    return *m_checker;
}

const NameRanks &NameData::ranks()
{
    if (!m_ranks) {
        const auto list = [this](View view) {
            QStringList out;
            const int n = m_store.RowCount(view);
            for (int i = 1; i <= n; ++i)
                out << m_store.RowAt(view, i).at(0);
            return out;
        };
        NameUsage usage;
        if (HasTable(m_store, u"名字字位"_s))
            for (const Row &r : m_store.RunQuery(u"SELECT zi, shou, mo FROM 名字字位"_s)) {
                const QString zi = r.value(u"zi"_s);
                if (zi.size() == 1)
                    usage.positions.insert(zi[0], {r.value(u"shou"_s).toInt(), r.value(u"mo"_s).toInt()});
            }
        if (HasTable(m_store, u"名字避用"_s))
            for (const Row &r : m_store.RunQuery(u"SELECT ci, lei FROM 名字避用"_s))
                (r.value(u"lei"_s) == u"人名" ? usage.people : usage.words) << r.value(u"ci"_s);
        // A word that is an ordinary given name too (建国) is a name.
        if (HasTable(m_store, u"常见名字"_s))
            for (const Row &r : m_store.RunQuery(u"SELECT 名字 FROM 常见名字"_s))
                usage.words.removeAll(r.value(u"名字"_s));
        m_ranks = std::make_unique<NameRanks>(list(View::BoysCommon), list(View::GirlsCommon), usage);
        m_ranks->setSounds(chars());
    }
    return *m_ranks;
}

} // namespace qelvora
