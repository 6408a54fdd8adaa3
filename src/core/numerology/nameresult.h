#pragma once

#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"
#include "core/numerology/namecheck.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace qelvora {

class DataStore;

// Columns 1 to 7 of a result row: 名字, 拼音, 五行, 简体笔画, 康熙笔画, 五格, 评分.
// They are also, in this order, the arguments of the name report.
struct NameResult {
    QString name, pinyin, elements, simplified, kangxi, grids, score;
    QStringList cells() const { return {name, pinyin, elements, simplified, kangxi, grids, score}; }
    static NameResult FromCells(const QStringList &cells);
};

// Gathers the characters' data, computes the grids from the Kangxi counts and
// scores them for the given sex (None: no girl rule). Throws DataError when a
// count is not a number.
NameResult ScoreFullName(const CharTable &chars, const ScoreTables &scores, const QString &fullName, bool singleSurname,
                         bool singleName, Sex sex);

// The character and score tables, loaded from the store on first use and kept
// for the whole run (the views of the character data window).
class NameData {
public:
    explicit NameData(DataStore &store) : m_store(store) {}
    const CharTable &chars();
    const ScoreTables &scores();
    const NameChecker &checker();
    const NameRanks &ranks();

private:
    DataStore &m_store;
    std::unique_ptr<CharTable> m_chars;
    std::unique_ptr<ScoreTables> m_scores;
    std::unique_ptr<NameChecker> m_checker;
    std::unique_ptr<NameRanks> m_ranks;
};

} // namespace qelvora
