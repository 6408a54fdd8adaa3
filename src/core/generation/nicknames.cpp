/*
 * Builds nicknames from drawn characters, judges each together with the surname and lists them by
 * fortune. GenerateNicknames turns each draw into a nickname, has JudgeNickname make columns 1 to
 * 7 of its row, and leaves the order and the final numbers to SortNicknames. The level that the
 * number look-up returns travels through the last column, from which the sort reads it back.
 */
#include "core/generation/nicknames.h"

#include "core/generation/textgrid.h"
#include "core/numerology/fivegrids.h"
#include "core/store/datastore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

constexpr int kNicknameColumn = 1;
constexpr int kLevelColumn = 7;

// A nickname is read as a given name, character by character: 乐乐 is lè-lè,
// not the surname's yuè.
NameInfo GivenNameInfo(const CharTable &chars, const QString &nickname)
{
    // Each list gets one entry per character, so the parts of all four joined texts stay in step
    // with the characters.
    NameInfo info;
    QStringList py, el, simp, kx;
    for (QChar c : nickname) {
        const CharInfo ci = LookupGivenNameCharacter(chars, c);
        py << ci.pinyin;
        el << ci.element;
        simp << ci.simplified;
        kx << ci.kangxi;
    }
    info.pinyin = py.join(u'-');
    info.elements = el.join(u'-');
    info.simplified = simp.join(u'-');
    info.kangxi = kx.join(u'-');
    return info;
}

} // namespace

QString MakeNickname(const QString &a, NicknamePattern pattern)
{
    switch (pattern) {
    case NicknamePattern::Double:
        return a + a;
    case NicknamePattern::Little:
        return u"小"_s + a;
    case NicknamePattern::Er:
        return a + u"儿"_s;
    }
    return a;
}

const QStringList &NicknameGridHeader()
{
    static const QStringList header{u"序号"_s,     u"小名"_s,     u"拼音"_s, u"五行"_s,
                                    u"简体笔画"_s, u"康熙笔画"_s, u"评价"_s, u"吉凶"_s};
    return header;
}

void SetNicknameGridHeader(TextGridModel &grid)
{
    if (grid.gridRowCount() < 1)
        grid.setGridRowCount(1);
    grid.setGridRow(0, NicknameGridHeader());
}

NumberLookup N81Lookup(DataStore &store)
{
    // The returned function keeps a reference to the store, so the store must outlive it.
    return [&store](const QString &number) -> std::optional<NumberVerdict> {
        const std::optional<Row> row = store.FindRow(View::N81, number);
        if (!row)
            return std::nullopt;
        return NumberVerdict{row->value(u"yy"_s), row->value(u"jx"_s)};
    };
}

QStringList JudgeNickname(const CharTable &chars, const NumberLookup &numbers, const QString &surname,
                          const QString &nickname, bool singleGiven)
{
    const bool singleSurname = surname.size() == 1;
    // Two readings are made: this one, with the surname, only supplies the Kangxi counts for the
    // grids, while the texts shown come from the nickname's own characters below.
    const NameInfo whole = GatherNameInfo(chars, surname + nickname, singleSurname, singleGiven);
    const FiveGrids grids =
        ComputeFiveGrids(whole.parts[0].kangxi, whole.parts[1].kangxi, whole.parts[2].kangxi, whole.parts[3].kangxi);
    const std::optional<NumberVerdict> verdict = numbers(grids.zong);
    const NameInfo own = GivenNameInfo(chars, nickname);
    // Without a verdict the last two cells are empty, and the row then ranks 0.
    return {nickname,
            own.pinyin,
            own.elements,
            own.simplified,
            own.kangxi,
            verdict ? verdict->title : QString(),
            verdict ? verdict->level : QString()};
}

int FortuneRank(const QString &level)
{
    static const QStringList levels{u"大凶"_s, u"凶"_s, u"半吉"_s, u"吉"_s, u"大吉"_s};
    // indexOf gives -1 for an unknown level, which becomes 0; 大吉 at index 4 becomes 5.
    return static_cast<int>(levels.indexOf(level)) + 1;
}

void GenerateNicknames(TextGridModel &grid, const CharTable &chars, const NumberLookup &numbers, const QString &surname,
                       NicknamePattern pattern, const std::function<QString()> &drawNickname,
                       const std::function<QString()> &drawCharacter, int count)
{
    TextGridModel::Batch batch(grid);
    grid.clearGrid(1);
    SetNicknameGridHeader(grid);
    grid.setGridRowCount(count + 1);
    for (int r = 1; r <= count; ++r) {
        // With 300 rows, 75 draws come from drawNickname (rows 4, 8, 12 …) and 225 from
        // drawCharacter.
        const QString a = r % 4 == 0 ? drawNickname() : drawCharacter();
        grid.setGridRow(r, QStringList{QString::number(r)} +
                               JudgeNickname(chars, numbers, surname, MakeNickname(a, pattern), false));
    }
    SortNicknames(grid);
}

void SortNicknames(TextGridModel &grid)
{
    TextGridModel::Batch batch(grid);
    struct Entry {
        int rank;
        QString text;
    };
    std::vector<Entry> rows;
    // Braced values are evaluated left to right, so the level is read before the row's text is
    // taken out of the grid.
    for (int r = 1; r < grid.gridRowCount(); ++r)
        rows.push_back({FortuneRank(grid.cell(kLevelColumn, r)), grid.takeRowText(r)});
    std::stable_sort(rows.begin(), rows.end(), [](const Entry &a, const Entry &b) { return a.rank > b.rank; });
    int last = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int r = i + 1;
        grid.setRowText(r, std::move(rows[i].text));
        // A row without a nickname gets no number, but it still holds its place if a named row
        // follows it.
        if (!grid.cell(kNicknameColumn, r).isEmpty()) {
            grid.setCell(0, r, QString::number(r));
            last = r;
        }
    }
    // Row 0 is the header: with no named row, last is 0 and only the header remains.
    grid.setGridRowCount(last + 1);
}

} // namespace qelvora
