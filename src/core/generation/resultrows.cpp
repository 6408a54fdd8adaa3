#include "core/generation/resultrows.h"

#include "core/generation/textgrid.h"
#include "core/store/dataerror.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace qelvora {

const QStringList &ResultGridHeader()
{
    static const QStringList header{u"序号"_s,     u"名字"_s,     u"拼音"_s, u"五行"_s,
                                    u"简体笔画"_s, u"康熙笔画"_s, u"五格"_s, u"评分"_s};
    return header;
}

void SetResultGridHeader(TextGridModel &grid)
{
    if (grid.gridRowCount() < 1)
        grid.setGridRowCount(1);
    grid.setGridRow(0, ResultGridHeader());
}

QString ResultRowText(int row, const NameResult &r)
{
    const QChar sep = TextGridModel::separator();
    QString text;
    text.reserve(8 + r.name.size() + r.pinyin.size() + r.elements.size() + r.simplified.size() + r.kangxi.size() +
                 r.grids.size() + r.score.size() + 8);
    text += QString::number(row);
    for (const QString *c : {&r.name, &r.pinyin, &r.elements, &r.simplified, &r.kangxi, &r.grids, &r.score}) {
        text += sep;
        text += *c;
    }
    return text;
}

void FillResultRow(TextGridModel &grid, int row, const QString &name, bool singleName, bool singleSurname,
                   const NameScorer &scorer)
{
    grid.setRowText(row, ResultRowText(row, scorer.score(name, singleName, singleSurname)));
}

void NameKeyTable::reset(const NameOrder &order, const QString &surname)
{
    m_order = order;
    m_surname = surname;
    m_entries.clear();
}

void NameKeyTable::clear()
{
    m_order.reset();
    m_surname.clear();
    m_entries = {};
}

void NameKeyTable::append(QStringView given)
{
    if (!m_order)
        return;
    if (given.size() < 1 || given.size() > 2) {
        m_entries.emplace_back();
        return;
    }
    // The full name in a buffer of its own: no allocation a name.
    QVarLengthArray<QChar, 8> name;
    name.append(m_surname.constData(), m_surname.size());
    name.append(given.data(), given.size());
    m_entries.push_back(
        {m_order->key(QStringView(name.constData(), name.size())), static_cast<std::uint8_t>(given.size())});
}

namespace {

QStringView cellOf(const QString &row, int column)
{
    return TextGridModel::cellIn(row, column);
}

QStringView firstCell(const QString &row)
{
    return cellOf(row, 0);
}

// The cells the sort reads: 序号, 名字 and 评分.
struct SortCells {
    QStringView number;
    QStringView name;
    QStringView score;
};

SortCells sortCellsOf(const QString &row)
{
    const char16_t sep = TextGridModel::separator().unicode();
    const auto *begin = reinterpret_cast<const char16_t *>(row.constData());
    const char16_t *end = begin + row.size();
    const char16_t *first = std::find(begin, end, sep);
    SortCells cells{QStringView(begin, first), {}, {}};
    if (first == end)
        return cells;
    const char16_t *second = std::find(first + 1, end, sep);
    cells.name = QStringView(first + 1, second);
    if (second == end)
        return cells;
    // The score is the last of the eight cells: it is read from the end once
    // the cells between are known to hold exactly four separators.
    const char16_t *score = end;
    while (score[-1] != sep)
        --score;
    if (score - 1 != second && std::count(second + 1, score - 1, sep) == 4)
        cells.score = QStringView(score, end);
    else
        cells.score = cellOf(row, 7);
    return cells;
}

// A decimal integer as QStringView::toInt reads it, without its general
// parser for the plain digits that grids hold.
int toNumber(QStringView text, bool *ok)
{
    if (text.size() > 0 && text.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            digits = digits && u >= u'0' && u <= u'9';
            value = value * 10 + (u - u'0');
        }
        if (digits) {
            *ok = true;
            return value;
        }
    }
    return text.toInt(ok, 10);
}

// Sets the 序号 cell of a row to the number unless it already reads as it.
void renumberRow(QString &row, int number)
{
    const QStringView first = firstCell(row);
    bool ok = false;
    if (toNumber(first, &ok) == number && ok)
        return;
    std::array<char16_t, 12> digits{};
    auto at = digits.end();
    unsigned value = static_cast<unsigned>(number);
    do {
        *--at = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    const auto length = static_cast<qsizetype>(digits.end() - at);
    // Most new numbers are as long as the old ones: the row's own text takes
    // them without a new allocation.
    if (length == first.size())
        std::copy(at, digits.end(), reinterpret_cast<char16_t *>(row.data()));
    else
        row.replace(qsizetype{0}, first.size(), reinterpret_cast<const QChar *>(at), length);
}

// Asks for a row's text ahead of use: the rows of a big grid lie all over
// the heap, and a pass over them otherwise waits for each in turn.
void prefetchRow(const TextGridModel &grid, int row)
{
#if defined(__GNUC__)
    __builtin_prefetch(grid.rowText(row).constData());
#else
    (void)grid;
    (void)row;
#endif
}

// The same for the row itself, the string's handle in the grid's table.
void prefetchSlot(const TextGridModel &grid, int row)
{
#if defined(__GNUC__)
    __builtin_prefetch(&grid.rowText(row));
#else
    (void)grid;
    (void)row;
#endif
}

constexpr int kAhead = 8;

} // namespace

GridSort::GridSort(TextGridModel &grid, TextGridModel &scratch, std::optional<NameOrder> order,
                   const NameKeyTable *keys)
    : m_grid(grid), m_scratch(scratch), m_last(grid.gridRowCount() - 1), m_order(order),
      m_keys(m_order && keys && keys->madeFor(*m_order) ? keys : nullptr)
{
    // Made, not filled: the scan writes them.
    const auto rows = static_cast<size_t>(std::max(m_last, 0));
    m_index = LargeArray<std::int32_t>(rows);
    if (m_order)
        m_sorter = std::make_unique<NameOrderSort>(rows);
    else
        m_group = LargeArray<std::uint8_t>(rows);
    m_seen.assign(rows + 1, false);
    m_nameless.assign(rows + 1, false);
    m_cutoff = m_last + 1;
}

GridSort::~GridSort() = default;

bool GridSort::run(std::chrono::nanoseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    // Rows are handled in slices between looks at the clock.
    constexpr int kSlice = 2048;
    const auto timeLeft = [&] { return std::chrono::nanoseconds(clock.nsecsElapsed()) < budget; };

    if (m_phase == Phase::Scan) {
        // The 序号 and score of every scored row, and the key of its name.
        // This phase only reads, so a bad score stops the sort before any
        // row moves.
        while (m_next <= m_last) {
            const int end = std::min(m_last, m_next + kSlice - 1);
            for (int row = m_next; row <= end; ++row) {
                prefetchRow(m_grid, row + kAhead);
                const SortCells cells = sortCellsOf(m_grid.rowText(row));
                m_nameless[static_cast<size_t>(row)] = cells.name.isEmpty();
                if (cells.score.isEmpty())
                    continue;
                bool ok = false;
                const int s = toNumber(cells.score, &ok);
                if (!ok || s < 0 || s > 100)
                    throw DataError(u"第%1行的评分“%2”不是0到100之间的整数，无法排序"_s.arg(row).arg(cells.score));
                const int index = toNumber(cells.number, &ok);
                if (!ok)
                    throw DataError(u"第%1行的序号“%2”不是整数，无法排序"_s.arg(row).arg(cells.number));
                m_index[static_cast<size_t>(m_scored)] = index;
                ++m_count[static_cast<size_t>(s)];
                if (m_sorter) {
                    const NameOrder::Key *key = m_keys ? m_keys->find(index, cells.name) : nullptr;
                    m_sorter->add(key ? *key : m_order->key(cells.name), static_cast<std::uint8_t>(100 - s));
                } else
                    m_group[static_cast<size_t>(m_scored)] = static_cast<std::uint8_t>(100 - s);
                ++m_scored;
                if (index < 1 || index > m_last || m_seen[static_cast<size_t>(index)])
                    m_permutation = false;
                else
                    m_seen[static_cast<size_t>(index)] = true;
            }
            m_next = end + 1;
            if (!timeLeft())
                return false;
        }
        m_seen = {};
        m_permutation = m_permutation && m_scored == m_last;
        m_phase = Phase::Order;
        m_next = 0;
        m_sorted = LargeArray<std::int32_t>(static_cast<size_t>(m_scored));
        if (!m_sorter) {
            // Highest score first; within a score, the order of the rows.
            std::uint32_t at = 0;
            for (int s = 100; s >= 0; --s) {
                m_offset[static_cast<size_t>(s)] = at;
                at += m_count[static_cast<size_t>(s)];
            }
        }
        if (!timeLeft())
            return false;
    }

    const int scored = m_scored;
    if (m_phase == Phase::Order) {
        if (m_sorter) {
            while (!m_sorter->step(kSlice * 4))
                if (!timeLeft())
                    return false;
            // The 序号 of the row that comes to each place.
            while (m_next < scored) {
                const int end = std::min(scored, m_next + kSlice * 4);
                for (int k = m_next; k < end; ++k)
                    m_sorted[static_cast<size_t>(k)] = m_index[m_sorter->position(static_cast<size_t>(k))];
                m_next = end;
                if (!timeLeft())
                    return false;
            }
            m_sorter.reset();
        } else {
            while (m_next < scored) {
                const int end = std::min(scored, m_next + kSlice * 4);
                for (int k = m_next; k < end; ++k)
                    m_sorted[m_offset[100 - m_group[static_cast<size_t>(k)]]++] = m_index[static_cast<size_t>(k)];
                m_next = end;
                if (!timeLeft())
                    return false;
            }
        }
        m_group.reset();
        m_phase = m_permutation ? Phase::Invert : Phase::Copy;
        m_next = m_permutation ? 0 : 1;
        if (!timeLeft())
            return false;
    }

    if (m_phase == Phase::Invert) {
        // The place of each row (kept where its 序号 was), and the first
        // place whose row has no name: renumbering stops there.
        while (m_next < scored) {
            const int end = std::min(scored, m_next + kSlice * 4);
            for (int k = m_next; k < end; ++k) {
                const int row = m_sorted[static_cast<size_t>(k)];
                m_index[static_cast<size_t>(row - 1)] = k + 1;
                if (m_nameless[static_cast<size_t>(row)] && k + 1 < m_cutoff)
                    m_cutoff = k + 1;
            }
            m_next = end;
            if (!timeLeft())
                return false;
        }
        m_nameless = {};
        m_phase = Phase::Number;
        m_next = 1;
    }

    if (m_phase == Phase::Number) {
        // Each row takes the 序号 of its coming place where it stands: the
        // rows are read in the order they lie in memory. The arrays of the
        // exchanges start here: every row stands at its own place.
        if (m_next == 1)
            m_where = LargeArray<std::int32_t>(static_cast<size_t>(m_last));
        TextGridModel::Batch gridBatch(m_grid);
        while (m_next <= m_last) {
            const int end = std::min(m_last, m_next + kSlice - 1);
            for (int row = m_next; row <= end; ++row) {
                prefetchRow(m_grid, row + kAhead);
                const int place = m_index[static_cast<size_t>(row - 1)];
                m_index[static_cast<size_t>(row - 1)] = row;
                m_where[static_cast<size_t>(row - 1)] = row;
                if (place >= m_cutoff)
                    continue;
                QString text = m_grid.takeRowText(row);
                renumberRow(text, place);
                m_grid.setRowText(row, std::move(text));
            }
            m_next = end + 1;
            if (m_next <= m_last && !timeLeft())
                return false;
        }
        m_phase = Phase::Place;
        m_next = 1;
    }

    if (m_phase == Phase::Place) {
        // Place by place from the top, the row that comes there is exchanged
        // with the row that stands there, so that the grid holds every row at
        // every moment. The 序号 array (m_index) now tells which row stands
        // at each place, m_where where each row stands (rows by their 序号);
        // the look-ups do not wait for each other, and those of the places
        // ahead are asked for ahead.
        TextGridModel::Batch gridBatch(m_grid);
        const auto at = [this](int place) -> std::int32_t & { return m_index[static_cast<size_t>(place - 1)]; };
        const auto where = [this](int row) -> std::int32_t & { return m_where[static_cast<size_t>(row - 1)]; };
        const auto comes = [this](int place) { return m_sorted[static_cast<size_t>(place - 1)]; };
        constexpr int kFar = 16;
#if defined(__GNUC__)
        const auto ahead = [](const void *p) { __builtin_prefetch(p); };
#else
        const auto ahead = [](const void *) {};
#endif
        while (m_next <= m_last) {
            const int end = std::min(m_last, m_next + kSlice * 4 - 1);
            for (int place = m_next; place <= end; ++place) {
                if (place + 2 * kFar <= m_last)
                    ahead(&where(comes(place + 2 * kFar)));
                if (place + kFar <= m_last) {
                    const int from = where(comes(place + kFar));
                    prefetchSlot(m_grid, from);
                    ahead(&at(from));
                    ahead(&where(at(place + kFar)));
                }
                const int from = where(comes(place));
                if (from == place)
                    continue;
                m_grid.swapRowTexts(place, from);
                const int moved = at(place);
                at(from) = moved;
                where(moved) = from;
            }
            m_next = end + 1;
            if (m_next <= m_last && !timeLeft())
                return false;
        }
        m_index.reset();
        m_where.reset();
        m_sorted.reset();
        TextGridModel::Batch scratchBatch(m_scratch);
        m_scratch.clearGrid(1);
        m_phase = Phase::Done;
        return true;
    }

    if (m_phase == Phase::Copy) {
        // Copies of the rows in their new order (rows share their text until
        // one of them changes).
        // They are kept aside rather than in the scratch table: a table grown
        // by a million rows at once would hold up one slice.
        if (m_next == 1)
            m_copies.reserve(static_cast<size_t>(scored));
        while (m_next <= scored) {
            const int end = std::min(scored, m_next + kSlice - 1);
            for (int i = m_next; i <= end; ++i)
                m_copies.push_back(m_grid.rowText(m_sorted[static_cast<size_t>(i - 1)]));
            m_next = end + 1;
            if (m_next <= scored && !timeLeft())
                return false;
        }
        m_sorted.reset();
        m_index.reset();
        m_nameless = {};
        m_phase = Phase::WriteBack;
        m_next = 1;
        if (!timeLeft())
            return false;
    }

    if (m_phase == Phase::WriteBack) {
        const int count = static_cast<int>(m_copies.size());
        TextGridModel::Batch gridBatch(m_grid);
        while (m_next <= count) {
            const int end = std::min(count, m_next + kSlice - 1);
            for (int i = m_next; i <= end; ++i) {
                QString &copy = m_copies[static_cast<size_t>(i - 1)];
                if (!firstCell(copy).isEmpty())
                    m_grid.setRowText(i, std::move(copy));
            }
            m_next = end + 1;
            if (m_next <= count && !timeLeft())
                return false;
        }
        m_copies = {};
        m_phase = Phase::Renumber;
        m_next = 1;
        if (!timeLeft())
            return false;
    }

    if (m_phase == Phase::Renumber) {
        TextGridModel::Batch gridBatch(m_grid);
        while (m_next <= m_last) {
            const int end = std::min(m_last, m_next + kSlice - 1);
            for (int i = m_next; i <= end; ++i) {
                if (cellOf(m_grid.rowText(i), 1).isEmpty()) {
                    m_next = m_last + 1;
                    break;
                }
                QString text = m_grid.takeRowText(i);
                renumberRow(text, i);
                m_grid.setRowText(i, std::move(text));
            }
            if (m_next <= end)
                m_next = end + 1;
            if (m_next <= m_last && !timeLeft())
                return false;
        }
        // The scratch table ends empty, as after every sort.
        TextGridModel::Batch scratchBatch(m_scratch);
        m_scratch.clearGrid(1);
        m_phase = Phase::Done;
    }
    return true;
}

void SortGridByScore(TextGridModel &grid, TextGridModel &scratch, const std::optional<NameOrder> &order,
                     const NameKeyTable *keys)
{
    GridSort sort(grid, scratch, order, keys);
    while (!sort.run(std::chrono::nanoseconds::max()))
        ;
}

void ExportGridToText(const TextGridModel &grid, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << "export:" << path << file.errorString();
        throw DataError(u"无法创建文件“%1”，名字未导出，请选择一个存在且可写的文件夹。"_s.arg(path));
    }
    QStringEncoder encode(QStringConverter::System);
    const auto fail = [&] {
        qWarning().noquote() << "export:" << path << file.errorString();
        throw DataError(u"写入文件“%1”时出错，名字未全部导出，请检查磁盘空间后再试。"_s.arg(path));
    };

    QByteArray buffer;
    constexpr qsizetype kChunk = 1 << 20;
    buffer.reserve(kChunk + 4096);
    QString line;
    const int columns = grid.gridColumnCount();
    for (int row = 0; row < grid.gridRowCount(); ++row) {
        // The stored row holds the cells in order; separators become "|" and
        // missing trailing cells are written empty.
        line = grid.rowText(row);
        int cells = 1;
        for (QChar &c : line) {
            if (c == TextGridModel::separator()) {
                c = u'|';
                ++cells;
            }
        }
        for (; cells < columns; ++cells)
            line += u'|';
        line += u"|\r\n"_s;
        buffer += encode(line);
        if (buffer.size() >= kChunk) {
            if (file.write(buffer) != buffer.size())
                fail();
            buffer.clear();
        }
    }
    if ((!buffer.isEmpty() && file.write(buffer) != buffer.size()) || !file.flush())
        fail();
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail();
}

} // namespace qelvora
