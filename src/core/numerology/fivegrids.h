#pragma once

#include <QString>

#include <array>

namespace qelvora {

class DataStore;

// Marks an absent character (single surname or single given name) in the
// integer core; the text interface uses the empty text for it.
constexpr int kAbsent = -1;

struct Grids {
    int tian = 0, ren = 0, di = 0, wai = 0, zong = 0;
    friend bool operator==(const Grids &, const Grids &) = default;
};

// The five grids as decimal text, in the order 天格, 人格, 地格, 外格, 总格.
struct FiveGrids {
    QString tian, ren, di, wai, zong;
    // "13-25-18-6-30"
    QString text() const;
    static FiveGrids FromText(const QString &text);
};

enum class Sex { None, Boy, Girl };
Sex SexFromCode(const QString &code); // "nan", "nv", anything else
QString SexCode(Sex sex);

// Integer core: s2 and g2 may be kAbsent.
Grids ComputeGrids(int s1, int s2, int g1, int g2);
// 0..4 for 金木水火土, by the number's last digit; -1 for a negative number.
int NumberElementIndex(int number);
// A number above 81 is judged as the number less 80, repeated until it is at
// most 81 (82 is judged as 2): the traditional cycle of the 81 numbers.
int CycleNumber(int number);
bool IsFemaleLonely(int number);

// The three-talents factor steps: truncation after every multiplication, with
// the one inexact product of the extended-precision factor, 60 x 1.05 = 62.
int TalentTimes095(int r);
int TalentTimes105(int r);
int TalentTimes110(int r);
// R of an sc row from its jx and jx1..jx3 (0 for any other jx).
int TalentScore(const QString &jx, const QString &jx1, const QString &jx2, const QString &jx3);

// N81 levels and sc scores, loaded once so that scoring touches no SQL.
class ScoreTables {
public:
    ScoreTables();
    // levels[n] is the jx of N81 number n (1..81); talent(key) the sc row of a
    // three-element key.
    void setLevel(int number, const QString &jx);
    void setTalentRow(const QString &key, const QString &jx, const QString &jx1, const QString &jx2,
                      const QString &jx3);
    static ScoreTables FromStore(DataStore &store);

    // FortuneScore of the level of a grid number (cycled above 81); 0 when the
    // number has no row or its level is not one of the five.
    int levelScore(int number) const;
    // R of the three-element key, 0 without an sc row.
    int talentScore(int e1, int e2, int e3) const;
    int score(const Grids &g, Sex sex) const;

private:
    std::array<qint16, 82> m_levelScore{};
    std::array<qint16, 125> m_talent{};
};

// Text interfaces. Every count or number is decimal text; a text that is not
// a decimal number (other than the empty text of an absent character) throws
// DataError.
FiveGrids ComputeFiveGrids(const QString &s1, const QString &s2, const QString &g1, const QString &g2);
QString NumberElement(const QString &number);
int FortuneScore(const QString &level);
bool IsFemaleLonelyNumber(const QString &number);
// sex "nan" or "nv"; callers that pass no sex resolve it from the personal
// settings first.
QString ScoreName(const ScoreTables &tables, const QString &sex, const QString &tian, const QString &ren,
                  const QString &di, const QString &wai, const QString &zong);

// Decimal text to integer; throws DataError naming the text otherwise.
int ToNumber(const QString &text);

} // namespace qelvora
