#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The zodiac fortunes of a year: each animal's relations to the year's 太岁
// (the branch of the year), told by the written text of each animal and
// relation. Plain functions of their arguments.
namespace qelvora::ZodiacFortune {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2099;

// "鼠" … "猪" for the branches 子 … 亥; empty outside 0..11.
QString AnimalName(int branch);
// The branch of an animal's name; -1 for any other text.
int BranchOfAnimal(const QString &animal);

// The relations as the almanacs name them, in the order they are told:
// "值太岁", "冲太岁", "刑太岁", "破太岁", "害太岁", "三合", "六合", "平".
const QStringList &RelationNames();
// The relations of a zodiac branch to the year's branch, in that order; "平"
// alone when there is none. 辰, 午, 酉 and 亥 punish themselves, which
// counts with 值太岁.
QStringList TaiSuiRelations(int branch, int yearBranch);

// The Chinese year of a civil moment (Beijing time): the year whose 立春 has
// passed at the true moment of the term.
int ChineseYearAt(int y, int m, int d, int h, int minute);

// The key of a written text: animal and relation, "鼠·冲太岁".
QString TextKey(const QString &animal, const QString &relation);

// The fortune of the animal of a branch in year y: a heading with the year's
// pillar and its span from 立春 to 立春, the animal's relations, then the
// text of each relation (by TextKey). A missing text leaves its heading
// alone.
QString FortuneText(int year, int branch, const QHash<QString, QString> &texts);

} // namespace qelvora::ZodiacFortune
