/*
 * Puts the shared frame on a dialog in one call; an empty title leaves the caption as it is for a
 * later setter.
 */
#include "gui/kit/dialogframe.h"

#include "gui/kit/fonts.h"

#include <QDialog>

namespace qelvora {

void SetUpDialog(QDialog *dialog, const QString &objectName, const QString &title, const QSize &size)
{
    dialog->setObjectName(objectName);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setFixedSize(size);
    dialog->setFont(ProgramFont(12));
}

} // namespace qelvora
