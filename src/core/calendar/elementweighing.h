#pragma once

#include "core/calendar/solarterms.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <optional>

namespace qelvora {

class DataStore;

// Tables 喜用神天干 and 喜用神地支 held in memory, so that weighing a chart
// reads no SQL. Looked up by stem or branch together with the branch of the
// birth month.
class ElementTables {
public:
    // Rows are added in table order: of several rows for one stem and month
    // only the first counts, of a branch and month every row counts (one per
    // hidden stem). Rows whose key is not a stem or branch can never be asked
    // for and are dropped.
    void addStemRow(const QString &stem, const QString &month, double value);
    void addBranchRow(const QString &branch, const QString &hidden, const QString &month, double value);

    // Rows with the columns in table order and 数值 as text. Throws DataError
    // for a 数值 that is not a number.
    static ElementTables FromRows(const QList<QStringList> &stemRows, const QList<QStringList> &branchRows);
    static ElementTables FromStore(const DataStore &store);

    struct Hidden {
        int stem;     // stem index of 支藏, -1 when it is not a stem
        double value; // 数值
    };
    // Stem and month by index (0..9, 0..11).
    std::optional<double> stemValue(int stem, int month) const { return m_stems[stem * 12 + month]; }
    const QVarLengthArray<Hidden, 3> &branchRows(int branch, int month) const
    {
        return m_branches[branch * 12 + month];
    }

private:
    std::array<std::optional<double>, 10 * 12> m_stems{};
    std::array<QVarLengthArray<Hidden, 3>, 12 * 12> m_branches{};
};

// The weighing of a chart's five elements by birth month, as the manual
// naming window shows it. Element indices 0..4 are 金木水火土.
struct ElementWeighing {
    std::array<double, 5> scores{};
    int dayMaster = -1;             // element of the day stem
    int producer = -1;              // the element that produces it, on its side
    std::array<int, 3> opponents{}; // the other three, in the order 金木水火土
    double sameSide = 0;
    double otherSide = 0;
    double difference = 0; // sameSide - otherSide
    bool strong = false;   // 八字偏强 from a difference of 0 up
    // The element the chart favours: for a strong chart the weakest
    // opponent, for a weak one the weaker of the day master and its producer
    // (ties go to the first in the order 金木水火土).
    int favourable = -1;
    QString text; // the four lines of the analysis, joined by CR LF

    QString verdict() const;
    QString scoreText(int element) const;
};

// Weighs the chart of the four pillar texts (year, month, day, hour). None
// when a pillar is not a stem followed by a branch (no chart computed yet) or
// a hidden stem the chart needs is not a stem character: then the window
// leaves everything as it was.
std::optional<ElementWeighing> WeighElements(const ElementTables &tables, const std::array<QString, 4> &pillars);

// Weighs the chart of a birth moment given as the settings record stores it
// (year, month, day, hour, minute texts), by the given solar-term rule. A
// minute that is not one of the hour counts as the hour's start, as the
// chart pages take it. None when the texts name no moment the calendar can
// chart (empty or not numbers, a date that does not exist or lies outside
// the calendar's range, an hour outside 0 to 23) or the weighing has none.
// With a longitude the chart is cast on the true solar time there, as the
// chart pages cast it for a birthplace.
std::optional<ElementWeighing> WeighBirthMoment(const ElementTables &tables, const std::array<QString, 5> &moment,
                                                CnCalendar::TermRule rule,
                                                std::optional<double> longitude = std::nullopt);

// Shortest decimal text with at most 15 significant digits: 2, 1.5, -0.25.
QString FormatScore(double value);

} // namespace qelvora
