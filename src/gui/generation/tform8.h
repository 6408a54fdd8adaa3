#pragma once

#include <QDialog>

class QLineEdit;
class QMenu;
class QTableView;

namespace qelvora {

struct Context;
struct Favourite;
class FavouritesModel;

// The favourites window "自选列表": the saved names in the order of saving,
// with analysis, copy and delete of the current one.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(Context &ctx, QWidget *parent = nullptr);
    ~TForm8() override;

    FavouritesModel *model() const { return m_model; }
    // The list's current row, -1 on an empty list.
    int currentRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void reload(int currentRow);
    const Favourite *current() const;
    void currentChanged();
    void DBEdit4Change();
    void analyse();
    void copyName();
    void deleteName();
    void handle(void (TForm8::*handler)());

    Context &m_ctx;
    FavouritesModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_sexCode = nullptr;
    QLineEdit *m_sex = nullptr;
    QMenu *m_menu = nullptr;
};

// Saves a name with the sex of the personal settings as they stand; its
// surname and name lengths come from the name itself, split after
// surnameLength characters (0: the length of the settings' surname). An empty
// name is ignored.
void AddFavourite(Context &ctx, const QString &name, int surnameLength = 0);
// Shows the favourites window modally.
void ShowFavourites(Context &ctx);

} // namespace qelvora
