#pragma once

#include "core/generation/superfilters.h"

#include <QDialog>
#include <QList>

#include <optional>

class QCheckBox;

namespace qelvora {

struct Context;
class ResultGrid;

// The super-auspicious window "超吉筛选" (step 2): keeps the rows of the
// step-1 grid whose grid numbers and three talents have the levels the user
// allows and, for a girl, no female lonely number. The level boxes keep their
// state between openings; the lonely-number box follows the settings' sex at
// every opening.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(Context &ctx, const TextGridModel &stepOne, QWidget *parent = nullptr);

    ResultGrid *resultGrid() const { return m_grid; }

    void Button1Click(); // 马上超吉筛选
    void Button2Click(); // 导出名字

protected:
    void showEvent(QShowEvent *event) override;

private:
    void handle(void (TForm6::*handler)());

    Context &m_ctx;
    const TextGridModel &m_stepOne;
    std::optional<FortuneLevels> m_levels;
    QList<QCheckBox *> m_gridLevels;   // CheckBox1..5: 大吉 吉 半吉 凶 大凶
    QList<QCheckBox *> m_talentLevels; // CheckBox7..9: 吉 平 凶
    QCheckBox *m_lonely = nullptr;     // CheckBox6
    ResultGrid *m_grid = nullptr;
};

} // namespace qelvora
