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

// How a full name divides into surname and given name.
struct NameFlags {
    bool singleSurname = true;
    bool singleName = false;
};

// The division of a full name whose surname has surnameLength characters.
// The name's own length wins where it leaves no choice: two characters are
// one plus one, four are two plus two.
NameFlags FlagsForName(const QString &name, int surnameLength);

// Every saved name, read afresh, in the order of saving.
QList<Favourite> LoadFavourites(DataStore &store);

// "男" for "nan", "女" for "nv", empty for anything else.
QString SexText(const QString &code);

} // namespace qelvora
