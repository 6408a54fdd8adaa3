/*
 * Shows a list of favourites as a flat, read-only table of one column, replaced as a whole by
 * setFavourites.
 */
#include "gui/generation/favouritesmodel.h"

#include <QBrush>
#include <QColor>

using namespace Qt::StringLiterals;

namespace qelvora {

void FavouritesModel::setFavourites(QList<Favourite> favourites)
{
    // The list must change between these two calls, as views drop their indexes and selection on a
    // reset.
    beginResetModel();
    m_rows = std::move(favourites);
    endResetModel();
}

int FavouritesModel::rowCount(const QModelIndex &parent) const
{
    // Rows of a table have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FavouritesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant FavouritesModel::data(const QModelIndex &index, int role) const
{
    // Refuses indexes that are invalid, out of range or from another model, so at() below stays
    // within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).name;
    return {};
}

QVariant FavouritesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return u"自选名字"_s;
    if (role == Qt::ForegroundRole)
        return QBrush(QColor(0xff, 0, 0));
    return {};
}

} // namespace qelvora
