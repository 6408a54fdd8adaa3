#pragma once

#include "core/calendar/chartdetail.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qelvora {

class DataStore;

// A county-level unit of table 出生地 with the longitude and latitude of its
// centre, in degrees east and north.
struct Birthplace {
    QString province, city, county;
    double longitude = 0, latitude = 0;
};

// The birthplace lists: provinces, the cities of a province and the counties
// of a city, each in the table's order. Read once from the store.
class BirthplaceTable {
public:
    // Reads table 出生地; a data file made before the table existed gives an
    // empty table. Throws DataError for any other failure.
    static BirthplaceTable FromStore(const DataStore &store);
    // Rows 省, 市, 县, 经度, 纬度 in their order; a row whose coordinates are
    // not numbers is left out.
    static BirthplaceTable FromRows(const QList<QStringList> &rows);

    bool isEmpty() const { return m_provinces.isEmpty(); }
    QStringList provinces() const;
    QStringList cities(const QString &province) const;
    QStringList counties(const QString &province, const QString &city) const;
    std::optional<Birthplace> find(const QString &province, const QString &city, const QString &county) const;

private:
    struct County {
        QString name;
        double longitude, latitude;
    };
    struct City {
        QString name;
        QList<County> counties;
    };
    struct Province {
        QString name;
        QList<City> cities;
    };
    const Province *province(const QString &name) const;
    const City *city(const QString &province, const QString &name) const;

    QList<Province> m_provinces;
};

// The birthplace kept with the birth date in 初始信息, and whether the chart
// follows its true solar time. Empty names: no birthplace chosen.
struct StoredBirthplace {
    QString province, city, county;
    bool trueSolarTime = false;
    bool isEmpty() const { return county.isEmpty(); }
    friend bool operator==(const StoredBirthplace &, const StoredBirthplace &) = default;
};
// A data file made before the birthplace was kept gives an empty one.
StoredBirthplace ReadStoredBirthplace(const DataStore &store);
// Throws DataError when the record cannot be written.
void StoreBirthplace(DataStore &store, const StoredBirthplace &place);

// The clock a chart is cast on: Beijing time, or with a birthplace and the
// switch on the true solar time at its longitude, so that every pillar, 子时
// and the solar terms included, follows the sun of the birthplace.
struct ChartClock {
    CivilMoment beijing;
    CivilMoment chart;          // the moment the pillars are computed for
    bool trueSolarTime = false; // chart is the true solar time
    // "北京时间 12:00，真太阳时 09:53" with a birthplace, "北京时间 12:00" without.
    QString text;
};
ChartClock ChooseChartClock(const CivilMoment &beijing, const std::optional<Birthplace> &place, bool trueSolarTime);

} // namespace qelvora
