#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

class QWidget;

namespace qelvora {

// Where a window of the given size opens in a screen's available area: in the
// middle, and never with its top or left edge outside the area, so the title
// bar stays reachable when the window is larger than the screen.
inline QPoint CentredPosition(const QRect &available, const QSize &size)
{
    return {available.x() + std::max(0, (available.width() - size.width()) / 2),
            available.y() + std::max(0, (available.height() - size.height()) / 2)};
}

// The client size of a window whose content of the given size scrolls inside
// room: as large as the content, plus a scroll bar's extent in each direction
// that scrolls, never larger than room.
QSize ScrolledClientSize(const QSize &content, const QSize &room, int scrollBarExtent);

// Opens a top-level window in the middle of its screen's available area. A
// window larger than that area is first made to fit it: its content moves,
// at its own size, into a scroll area that fills the shrunk window (for a
// main window, its central widget), so every control stays where it was
// inside the content and can be scrolled into view. A window that fits is
// left as it is.
void CentreOnScreen(QWidget *window);

} // namespace qelvora
