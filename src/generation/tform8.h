#pragma once

#include <QDialog>

namespace qelvora {

struct Context;

// The favourites window "自选列表".
class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(Context &ctx, QWidget *parent = nullptr);
    ~TForm8() override;

private:
    Context &m_ctx;
};

// Saves a name with the surname length, name length and sex of the personal
// settings as they stand; an empty name is ignored.
void AddFavourite(Context &ctx, const QString &name);
// Shows the favourites window modally.
void ShowFavourites(Context &ctx);

} // namespace qelvora
