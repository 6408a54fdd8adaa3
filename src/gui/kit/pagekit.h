#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>

class QCheckBox;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace qelvora {

struct Context;
class TextGridModel;

// The building blocks of the windows and pages: one call per control.
namespace pagekit {

// The hint above every result grid.
QString gridHint();

QLabel *label(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);
// A caption beside a control, with no name of its own.
QLabel *label(const QString &text, QWidget *parent, const QRect &geometry);
// A label in a colour of its own.
QLabel *coloured(const QString &name, const QString &text, const QColor &colour, QWidget *parent,
                 const QRect &geometry);
// A label whose text wraps, from the top left: the windows' longer tips.
QLabel *note(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);
// Green, 11 pixels: the pages' hints.
QLabel *hint(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);
QPushButton *button(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);
QCheckBox *check(const QString &name, const QString &caption, QWidget *parent, const QRect &geometry,
                 bool checked = false);
// A button of a window's tool bar, its caption under its icon, added at
// the bar's end.
QToolButton *toolButton(const QString &name, const QString &caption, const QIcon &icon, QToolBar *bar,
                        const QSize &size);
// A read-only line of text.
QLineEdit *field(const QString &name, QWidget *parent, const QRect &geometry);
// A read-only text of several lines whose vertical scroll bar always shows.
QPlainTextEdit *memo(const QString &name, QWidget *parent, const QRect &geometry);
// A drop-down list of the items with the first one chosen.
QComboBox *choice(const QString &name, const QStringList &items, QWidget *parent, const QRect &geometry);

// Asks for a text file and writes the grid to it; a cancelled dialog does
// nothing.
void exportGrid(Context &ctx, QWidget *parent, const TextGridModel &grid);

// How a timer tick spends its time: batches of 55 steps until about 8 ms of
// the tick are used, so a run finishes soon while the window stays responsive.
constexpr int kStepsPerBatch = 55;
constexpr std::chrono::milliseconds kTickBudget{8};

} // namespace pagekit
} // namespace qelvora
