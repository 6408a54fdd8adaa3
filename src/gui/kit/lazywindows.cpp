#include "gui/kit/lazywindows.h"

#include <QMetaObject>

namespace qelvora {

void LazyWindows::add(const QString &objectName, const QMetaObject &type, Maker make)
{
    m_entries.append({objectName, &type, std::move(make), {}, false});
}

QDialog *LazyWindows::windowAt(qsizetype i)
{
    // A window is made once: one that is gone stays gone. The maker may ask
    // for other windows, so the entry is found again after it.
    if (!m_entries[i].madeOnce && !m_closed) {
        m_entries[i].madeOnce = true;
        const Maker make = m_entries[i].make;
        QDialog *made = make();
        m_entries[i].window = made;
    }
    return m_closed ? nullptr : m_entries[i].window.data();
}

QDialog *LazyWindows::window(const QString &objectName)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == objectName)
            return windowAt(i);
    return nullptr;
}

QDialog *LazyWindows::window(const QMetaObject &type)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].type == &type)
            return windowAt(i);
    return nullptr;
}

QDialog *LazyWindows::made(const QMetaObject &type) const
{
    for (const Entry &e : m_entries)
        if (e.type == &type)
            return m_closed ? nullptr : e.window.data();
    return nullptr;
}

void LazyWindows::makeAll()
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        windowAt(i);
}

} // namespace qelvora
