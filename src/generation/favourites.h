#pragma once

#include <QList>
#include <QString>

namespace qelvora {

class DataStore;

// One saved name of 自选列表 with what the settings said when it was saved.
struct Favourite {
    qint64 id = 0;
    QString name;
    QString danxing; // "true": one-character surname
    QString danming; // "true": one-character given name
    QString xingbie; // "nan", "nv", or empty: the settings' sex decides

    bool singleSurname() const { return danxing == u"true"; }
    bool singleName() const { return danming == u"true"; }
};

// Every saved name, read afresh, in the order of saving.
QList<Favourite> LoadFavourites(DataStore &store);

// "男" for "nan", "女" for "nv", empty for anything else.
QString SexText(const QString &code);

} // namespace qelvora
