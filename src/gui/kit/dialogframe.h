#pragma once

#include <QSize>
#include <QString>

class QDialog;

namespace qelvora {

// The frame every fixed-size window of the program shares: its object name,
// its caption (a window that sets its caption at each opening passes an empty
// one), no "?" button in the title bar, its size, which the user cannot
// change, and the program's face at 12 pixels.
void SetUpDialog(QDialog *dialog, const QString &objectName, const QString &title, const QSize &size);

} // namespace qelvora
