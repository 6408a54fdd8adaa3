#pragma once

#include <QFont>
#include <QStringList>

namespace qelvora {

// The windows' face: Tahoma for Latin text, a CJK face for Chinese, at a size
// in pixels so that it does not follow the system's font scaling.
inline QFont ProgramFont(int pixelSize)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace qelvora
