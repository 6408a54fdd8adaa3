#pragma once

#include "core/calendar/birthplace.h"
#include "core/calendar/elementweighing.h"
#include "core/generation/superfilters.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qelvora {

struct Context;
class ResultGrid;
class TForm6;

// The condition filter window "超级吉祥筛选" (step 1): copies from the result
// grid of the generation page that opened it the rows that meet the
// conditions of one page of its page control. The controls keep their state
// from one opening to the next; the grid starts empty at every opening.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(Context &ctx, QWidget *parent = nullptr);
    ~TForm4() override;

    // Shows the window modally on the grid of the page that is showing.
    void showFor(TextGridModel &source);
    // The step-2 window that "开启超吉筛选" opens.
    void setStepTwo(TForm6 *stepTwo);
    ResultGrid *resultGrid() const { return m_grid; }
    // The condition pages; a page added here gets a filter button that calls
    // filterStepOne with its own test.
    QTabWidget *pageControl() const { return m_pages; }

    // The common frame of every step-1 filter: the settings' surname must be
    // valid; the step-1 grid then receives the source rows that pass.
    using RowTest = std::function<bool(const QString &row, NameShape shape)>;
    void filterStepOne(const RowTest &test);

    void Button1Click(); // 筛选五行
    void Button3Click(); // 筛选笔画
    void Button4Click(); // 筛选文字
    void Button6Click(); // 筛选音义
    void Button2Click(); // 开启超吉筛选
    void Button5Click(); // 导出下面的名字
    void Button7Click(); // 喜用神: the favourable element as condition E

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildElementPage();
    QWidget *buildStrokePage();
    QWidget *buildCharacterPage();
    QWidget *buildSoundPage();
    // A condition box that enables or disables its controls as it is checked.
    void governs(QCheckBox *condition, const QList<QWidget *> &controls);
    QString checkedElements(const QList<QCheckBox *> &boxes) const;
    void handle(void (TForm4::*handler)());

    Context &m_ctx;
    QPointer<TextGridModel> m_source;
    QPointer<TForm6> m_stepTwo;
    QTabWidget *m_pages = nullptr;
    ResultGrid *m_grid = nullptr;

    QCheckBox *m_awkward = nullptr;   // CheckBox30
    QCheckBox *m_first = nullptr;     // CheckBox1
    QCheckBox *m_second = nullptr;    // CheckBox2
    QCheckBox *m_required = nullptr;  // CheckBox3
    QCheckBox *m_forbidden = nullptr; // CheckBox4
    QCheckBox *m_supplied = nullptr;  // CheckBox31
    // The element boxes of each condition, in the order 金木水火土.
    QList<QCheckBox *> m_firstElements, m_secondElements, m_requiredElements, m_forbiddenElements, m_suppliedElements;
    // "喜用神": enabled when the stored birth moment gives a chart.
    QPushButton *m_favourableButton = nullptr;
    // The favourable elements of that chart (element characters), found at
    // every opening; the weight tables are read at the first.
    QString m_favourable;
    std::optional<ElementTables> m_elementTables;
    std::optional<BirthplaceTable> m_birthplaces;
    void findFavourable();

    QRadioButton *m_simplified = nullptr; // RadioButton1
    QRadioButton *m_kangxi = nullptr;     // RadioButton2
    struct RangeControls {
        QCheckBox *on = nullptr;
        QComboBox *low = nullptr;
        QComboBox *high = nullptr;
        StrokeRange range() const;
    };
    RangeControls m_firstStrokes, m_secondStrokes, m_totalStrokes;

    QCheckBox *m_firstChar = nullptr;  // CheckBox27
    QLineEdit *m_firstText = nullptr;  // Edit5
    QCheckBox *m_secondChar = nullptr; // CheckBox28
    QLineEdit *m_secondText = nullptr; // Edit6
};

} // namespace qelvora
