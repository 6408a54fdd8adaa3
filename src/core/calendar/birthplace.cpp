#include "core/calendar/birthplace.h"

#include "core/store/dataerror.h"
#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Whether a data file has a table, or a table a column: files made before
// the birthplace was kept have neither, until the next content upgrade.
bool hasColumn(const DataStore &store, const QString &table, const QString &column)
{
    const Rows rows = store.RunQuery(u"SELECT name FROM pragma_table_info(?)"_s, {table});
    for (const Row &r : rows)
        if (r.value(u"name"_s) == column)
            return true;
    return false;
}

} // namespace

BirthplaceTable BirthplaceTable::FromStore(const DataStore &store)
{
    if (!hasColumn(store, u"出生地"_s, u"纬度"_s))
        return {};
    QList<QStringList> rows;
    for (const Row &r : store.RunQuery(u"SELECT 省, 市, 县, 经度, 纬度 FROM 出生地 ORDER BY rowid"_s))
        rows.append(r.values());
    return FromRows(rows);
}

BirthplaceTable BirthplaceTable::FromRows(const QList<QStringList> &rows)
{
    BirthplaceTable t;
    for (const QStringList &r : rows) {
        if (r.size() < 5)
            continue;
        bool lonOk = false, latOk = false;
        const County county{r[2], r[3].toDouble(&lonOk), r[4].toDouble(&latOk)};
        if (!lonOk || !latOk || r[0].isEmpty() || r[1].isEmpty() || r[2].isEmpty())
            continue;
        // Rows come grouped by province and city; a name seen before but not
        // last still joins its own group.
        auto p =
            std::find_if(t.m_provinces.begin(), t.m_provinces.end(), [&](const Province &x) { return x.name == r[0]; });
        if (p == t.m_provinces.end())
            p = t.m_provinces.insert(t.m_provinces.end(), Province{r[0], {}});
        auto c = std::find_if(p->cities.begin(), p->cities.end(), [&](const City &x) { return x.name == r[1]; });
        if (c == p->cities.end())
            c = p->cities.insert(p->cities.end(), City{r[1], {}});
        c->counties.append(county);
    }
    return t;
}

const BirthplaceTable::Province *BirthplaceTable::province(const QString &name) const
{
    for (const Province &p : m_provinces)
        if (p.name == name)
            return &p;
    return nullptr;
}

const BirthplaceTable::City *BirthplaceTable::city(const QString &provinceName, const QString &name) const
{
    if (const Province *p = province(provinceName))
        for (const City &c : p->cities)
            if (c.name == name)
                return &c;
    return nullptr;
}

QStringList BirthplaceTable::provinces() const
{
    QStringList names;
    for (const Province &p : m_provinces)
        names << p.name;
    return names;
}

QStringList BirthplaceTable::cities(const QString &provinceName) const
{
    QStringList names;
    if (const Province *p = province(provinceName))
        for (const City &c : p->cities)
            names << c.name;
    return names;
}

QStringList BirthplaceTable::counties(const QString &provinceName, const QString &cityName) const
{
    QStringList names;
    if (const City *c = city(provinceName, cityName))
        for (const County &k : c->counties)
            names << k.name;
    return names;
}

std::optional<Birthplace> BirthplaceTable::find(const QString &provinceName, const QString &cityName,
                                                const QString &countyName) const
{
    if (const City *c = city(provinceName, cityName))
        for (const County &k : c->counties)
            if (k.name == countyName)
                return Birthplace{provinceName, cityName, countyName, k.longitude, k.latitude};
    return std::nullopt;
}

StoredBirthplace ReadStoredBirthplace(const DataStore &store)
{
    if (!hasColumn(store, u"初始信息"_s, u"真太阳时"_s))
        return {};
    const Rows rows = store.RunQuery(u"SELECT 出生省, 出生市, 出生县, 真太阳时 FROM 初始信息 ORDER BY rowid LIMIT 1"_s);
    if (rows.isEmpty())
        return {};
    const Row &r = rows.first();
    return {r.value(u"出生省"_s), r.value(u"出生市"_s), r.value(u"出生县"_s), r.value(u"真太阳时"_s) == u"true"};
}

void StoreBirthplace(DataStore &store, const StoredBirthplace &place)
{
    store.UpdateRow(u"初始信息"_s, {{u"出生省"_s, place.province},
                                    {u"出生市"_s, place.city},
                                    {u"出生县"_s, place.county},
                                    {u"真太阳时"_s, place.trueSolarTime ? u"true"_s : u"false"_s}});
}

ChartClock ChooseChartClock(const CivilMoment &beijing, const std::optional<Birthplace> &place, bool trueSolarTime)
{
    ChartClock clock{beijing, beijing, false, {}};
    if (!place) {
        clock.text = u"北京时间 %1:%2"_s.arg(beijing.hour, 2, 10, QChar(u'0')).arg(beijing.minute, 2, 10, QChar(u'0'));
        return clock;
    }
    const CivilMoment solar = TrueSolarTime(beijing, place->longitude);
    clock.text = TrueSolarTimeText(beijing, solar);
    if (trueSolarTime) {
        clock.chart = solar;
        clock.trueSolarTime = true;
    }
    return clock;
}

} // namespace qelvora
