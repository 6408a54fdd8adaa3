#pragma once

#include "core/settings/personalsettings.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qelvora {

struct Context;

// The personal settings window "个人信息设置". Surname, sex and birth moment
// are stored in the one record of 初始信息; name length and the fixed
// character live in the window while the program runs.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    TForm7(Context &ctx, QWidget *parent = nullptr);
    ~TForm7() override;

    // The settings as the controls hold them now, after the stored record has
    // been loaded if it was not yet; birth values from the record itself.
    PersonalSettings currentSettings();
    // Loads the stored record once; later calls change nothing.
    void openRecord();
    // Closes and reopens the record: surname and birth values return to the
    // stored ones (the Bazi page does this each time it is shown).
    void reloadRecord();
    bool recordLoaded() const { return m_loaded; }

signals:
    // The stored record was loaded, reloaded or saved: fields bound to it
    // show it anew.
    void recordChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyRecord(const QStringList &values);
    void save();
    bool birthDateValid() const;
    void markBirthDate();
    void setPositionItems(const QStringList &items);

    Context &m_ctx;
    bool m_loaded = false;
    QStringList m_record; // 姓氏, 性别, 年, 月, 日, 时, 分 as stored

    QLineEdit *m_surname = nullptr;
    QRadioButton *m_boy = nullptr;
    QRadioButton *m_girl = nullptr;
    QList<QComboBox *> m_birthLists; // year, month, day, hour, minute
    QList<QLineEdit *> m_birthBoxes;
    QRadioButton *m_oneChar = nullptr;
    QRadioButton *m_twoChars = nullptr;
    QCheckBox *m_fixed = nullptr;
    QCheckBox *m_qualityOrder = nullptr;
    QComboBox *m_position = nullptr;
    QLineEdit *m_fixedChar = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace qelvora
