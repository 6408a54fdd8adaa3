#pragma once

#include "core/generation/favourites.h"

#include <QAbstractTableModel>

namespace qelvora {

// The favourites list as the window shows it: one column, 名字, titled
// "自选名字" in red.
class FavouritesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setFavourites(QList<Favourite> favourites);
    const QList<Favourite> &favourites() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Favourite> m_rows;
};

} // namespace qelvora
