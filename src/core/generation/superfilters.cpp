/*
 * Judges one stored result row at a time for both filter steps. The element, stroke and character
 * tests each read a single cell and locate the given name in it from the NameShape passed in, not
 * from the row itself. The fortune test relies on a FortuneLevels table filled beforehand, whose
 * level indices directly select the user's check boxes. Missing or unreadable parts become marker
 * values instead of errors, and a row lacking a needed level is rejected.
 */
#include "core/generation/superfilters.h"

#include "core/numerology/chartable.h"
#include "core/numerology/fivegrids.h"
#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

constexpr int kElementsColumn = 3;
constexpr int kSimplifiedColumn = 4;
constexpr int kKangxiColumn = 5;
constexpr int kGridsColumn = 6;
constexpr int kNameColumn = 1;

// The character at a 0-based position, or a null character past the end.
QChar at(QStringView text, qsizetype i)
{
    return i < text.size() ? text[i] : QChar();
}

bool oneOf(QChar c, const QString &allowed)
{
    return !c.isNull() && allowed.contains(c);
}

// Up to `N` numbers of a text joined by "-". A part that is missing, empty
// or not a whole number is absent. Read by hand: a filter reads millions.
template <size_t N> std::array<int, N> numbers(QStringView text, int absent)
{
    // With N = 4 and absent = 0, "12--x-7" gives 12, 0, 0, 7: an empty or bad part still uses up
    // its place, so later numbers keep their positions.
    std::array<int, N> out;
    out.fill(absent);
    size_t i = 0;
    int value = 0;
    bool digits = false, bad = false;
    const auto close = [&] {
        if (digits && !bad)
            out[i] = value;
        ++i;
        value = 0;
        digits = bad = false;
    };
    for (QChar c : text) {
        if (c == u'-') {
            close();
            // Later parts are ignored; going on would let close() write past the array.
            if (i == N)
                return out;
        } else if (c >= u'0' && c <= u'9' && value < 100000000) {
            // The value is below 100000000 here, so the result is at most 999999999 and fits an
            // int. One more digit marks the part bad.
            value = value * 10 + (c.unicode() - u'0');
            digits = true;
        } else {
            bad = true;
        }
    }
    if (i < N)
        close();
    return out;
}

int levelIndex(const QString &jx)
{
    // The order must match GridLevel and FortuneConditions::grid, because the index picks the box.
    static const char16_t *const names[] = {u"大吉", u"吉", u"半吉", u"凶", u"大凶"};
    for (int i = 0; i < 5; ++i)
        if (jx == QStringView(names[i]))
            return i;
    return -1;
}

int talentIndex(const QString &jx)
{
    if (jx == u"吉")
        return 0;
    if (jx == u"平")
        return 1;
    if (jx == u"凶")
        return 2;
    return -1;
}

} // namespace

bool PassesElements(const ElementConditions &c, NameShape shape, const QString &row)
{
    const QStringView e = TextGridModel::cellIn(row, kElementsColumn);
    // "木-火-水": the given name's elements follow the surname's.
    const qsizetype first = shape.singleSurname ? 2 : 4;
    if (c.firstOn && !oneOf(at(e, first), c.first))
        return false;
    // "木-火" has size 3, not above first + 1 = 3, so a one-character name skips this condition.
    if (c.secondOn && e.size() > first + 1 && !oneOf(at(e, first + 2), c.second))
        return false;
    if (c.requiredOn) {
        // Searches the whole cell, so the surname's element counts too, unlike in the supplied
        // test below.
        for (QChar x : c.required)
            if (!e.contains(x))
                return false;
    }
    if (c.forbiddenOn) {
        for (QChar x : c.forbidden)
            if (e.contains(x))
                return false;
    }
    if (c.suppliedOn && !oneOf(at(e, first), c.supplied) && !oneOf(at(e, first + 2), c.supplied))
        return false;
    return true;
}

bool PassesStrokes(const StrokeConditions &c, NameShape shape, const QString &row)
{
    const auto n = numbers<4>(TextGridModel::cellIn(row, c.kangxi ? kKangxiColumn : kSimplifiedColumn), 0);
    const int s1 = n[0];
    const int s2 = shape.singleSurname ? 0 : n[1];
    // For a one-character surname "7-5-9" reads as 7 + 5 + 9 = 21; for a two-character one,
    // "7-8-5-9" has its given name at index 2 and totals 29.
    const size_t given = shape.singleSurname ? 1 : 2;
    const int g1 = n[given];
    const int g2 = shape.singleName ? 0 : n[given + 1];
    if (!c.first.holds(g1))
        return false;
    if (!shape.singleName && !c.second.holds(g2))
        return false;
    return c.total.holds(s1 + s2 + g1 + g2);
}

bool PassesCharacters(const CharacterConditions &c, NameShape shape, const QString &row)
{
    const QStringView name = TextGridModel::cellIn(row, kNameColumn);
    const qsizetype first = shape.singleSurname ? 1 : 2;
    if (c.firstOn && name.mid(first, 1) != c.first)
        return false;
    if (c.secondOn && name.size() > first + 1 && name.mid(first + 1, 1) != c.second)
        return false;
    return true;
}

FortuneLevels::FortuneLevels()
{
    // Zero would be a valid index, that of the best level, so unset entries need -1.
    m_grid.fill(-1);
    m_talent.fill(-1);
}

void FortuneLevels::setGridLevel(int number, const QString &jx)
{
    if (number >= 1 && number <= 81)
        m_grid[static_cast<size_t>(number)] = static_cast<qint8>(levelIndex(jx));
}

void FortuneLevels::setTalentLevel(const QString &key, const QString &jx)
{
    if (key.size() != 3)
        return;
    const int a = ElementIndex(key.mid(0, 1));
    const int b = ElementIndex(key.mid(1, 1));
    const int c = ElementIndex(key.mid(2, 1));
    // The indices act as base-five digits: 1, 0, 4 lands in slot 29. talentLevel must use the same
    // formula.
    if (a >= 0 && b >= 0 && c >= 0)
        m_talent[static_cast<size_t>(a * 25 + b * 5 + c)] = static_cast<qint8>(talentIndex(jx));
}

FortuneLevels FortuneLevels::FromStore(DataStore &store)
{
    // Setters overwrite, so a first row with an unknown jx also clears the level a later row gave.
    FortuneLevels t;
    // Filled from the last row to the first, so the first row of a key wins.
    for (int i = store.RowCount(View::N81); i >= 1; --i) {
        const Row r = store.RowAt(View::N81, i);
        bool ok = false;
        const int n = r.value(u"num"_s).toInt(&ok);
        if (ok)
            t.setGridLevel(n, r.value(u"jx"_s));
    }
    for (int i = store.RowCount(View::Sc); i >= 1; --i) {
        const Row r = store.RowAt(View::Sc, i);
        t.setTalentLevel(r.value(u"title"_s), r.value(u"jx"_s));
    }
    return t;
}

int FortuneLevels::gridLevel(int number) const
{
    const int n = CycleNumber(number);
    return n >= 1 ? m_grid[static_cast<size_t>(n)] : -1;
}

int FortuneLevels::talentLevel(int tian, int ren, int di) const
{
    const int a = NumberElementIndex(tian);
    const int b = NumberElementIndex(ren);
    const int c = NumberElementIndex(di);
    if (a < 0 || b < 0 || c < 0)
        return -1;
    return m_talent[static_cast<size_t>(a * 25 + b * 5 + c)];
}

bool PassesFortune(const FortuneConditions &c, const FortuneLevels &levels, const QString &row)
{
    const QStringView cell = TextGridModel::cellIn(row, kGridsColumn);
    if (cell.isEmpty())
        return false;
    constexpr int kNone = -1;
    const auto g = numbers<5>(cell, kNone); // 天 人 地 外 总
    // 天格 follows from the surname alone and is never judged.
    for (size_t i = 1; i < 5; ++i) {
        const int level = g[i] == kNone ? -1 : levels.gridLevel(g[i]);
        // The sign check must come first, since a level of -1 cannot index the boxes.
        if (level < 0 || !c.grid[static_cast<size_t>(level)])
            return false;
    }
    if (c.lonely) {
        for (size_t i = 1; i < 5; ++i)
            if (IsFemaleLonely(g[i]))
                return false;
    }
    // The loop above has already rejected rows missing g[1] or g[2], so only g[0] needs checking.
    // 天格 still counts here, as part of the talent key.
    const int talent = g[0] == kNone ? -1 : levels.talentLevel(g[0], g[1], g[2]);
    return talent >= 0 && c.talent[static_cast<size_t>(talent)];
}

} // namespace qelvora
