#pragma once

#include "core/numerology/chartable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qelvora {

class DataStore;
class TextGridModel;

// The three kinds of nickname; A is the drawn character.
enum class NicknamePattern {
    Double, // AA: 果果
    Little, // 小A: 小嘟
    Er,     // A儿: 花儿
};
QString MakeNickname(const QString &a, NicknamePattern pattern);

// The header of the nickname grid: 序号, 小名, 拼音, 五行, 简体笔画, 康熙笔画, 评价, 吉凶.
const QStringList &NicknameGridHeader();
void SetNicknameGridHeader(TextGridModel &grid);

// The evaluation text (yy) and level (jx) of an 81-number; none above 81 or
// when the table has no row for it.
struct NumberVerdict {
    QString title, level;
};
using NumberLookup = std::function<std::optional<NumberVerdict>(const QString &number)>;
// The look-up on the store's N81 view.
NumberLookup N81Lookup(DataStore &store);

// Columns 小名 to 吉凶 of a nickname for a surname: the pinyin, elements and
// counts of the nickname's own characters, each read as a character of a given
// name (华华 huá-huá, never the surname's huà), and the verdict of the total grid
// of surname and nickname together. singleGiven: the nickname counts as a
// one-character given name.
QStringList JudgeNickname(const CharTable &chars, const NumberLookup &numbers, const QString &surname,
                          const QString &nickname, bool singleGiven);

// Rank of a fortune level for the ordering: 大吉 5 … 大凶 1, anything else 0.
int FortuneRank(const QString &level);

// Fills the grid with `count` judged nicknames: every 4th row's A comes from
// drawNickname, the others from drawCharacter. Then orders them by fortune
// rank, best first, equal ranks in the order they were made, and numbers the
// rows 1, 2, 3 ….
constexpr int kNicknameCount = 300;
void GenerateNicknames(TextGridModel &grid, const CharTable &chars, const NumberLookup &numbers, const QString &surname,
                       NicknamePattern pattern, const std::function<QString()> &drawNickname,
                       const std::function<QString()> &drawCharacter, int count = kNicknameCount);

// Stable order by fortune rank (column 吉凶), then 序号 = row number for every
// row with a nickname; the grid ends after the last such row.
void SortNicknames(TextGridModel &grid);

} // namespace qelvora
