#pragma once

#include <QRect>
#include <QString>

#include <chrono>

class QLabel;
class QPushButton;
class QWidget;

namespace qelvora {

struct Context;
class TextGridModel;

// Shared pieces of the generation pages.
namespace pagekit {

// The hint above every result grid.
QString gridHint();

QLabel *label(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);
// Green, 11 pixels: the pages' hints.
QLabel *hint(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);
QPushButton *button(const QString &name, const QString &text, QWidget *parent, const QRect &geometry);

// Asks for a text file and writes the grid to it; a cancelled dialog does
// nothing.
void exportGrid(Context &ctx, QWidget *parent, const TextGridModel &grid);

// How a timer tick spends its time: batches of 55 steps until about 8 ms of
// the tick are used, so a run finishes soon while the window stays responsive.
constexpr int kStepsPerBatch = 55;
constexpr std::chrono::milliseconds kTickBudget{8};

} // namespace pagekit
} // namespace qelvora
