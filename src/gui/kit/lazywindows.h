#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

struct QMetaObject;

namespace qelvora {

// The secondary windows. Each is made the first time something asks for it,
// not at start-up, and then kept until the program ends, so that it keeps the
// state of its controls between openings. The main window tells how to make
// each one; everyone else asks for the window by its class or object name.
class LazyWindows {
public:
    using Maker = std::function<QDialog *()>;

    // A window of class `type` with that object name, and how to make it.
    void add(const QString &objectName, const QMetaObject &type, Maker make);

    // The window, made now if it is not made yet; nullptr for a window that
    // was never added, and once the windows are closed.
    QDialog *window(const QString &objectName);
    QDialog *window(const QMetaObject &type);
    template <class T> T *get() { return static_cast<T *>(window(T::staticMetaObject)); }

    // The window if it is made already, else nullptr: nothing is made.
    template <class T> T *ifMade() const { return static_cast<T *>(made(T::staticMetaObject)); }
    QDialog *made(const QMetaObject &type) const;

    // Makes every window not made yet, in the order they were added.
    void makeAll();
    // Makes nothing more: the windows are going with their owner.
    void close() { m_closed = true; }

private:
    struct Entry {
        QString name;
        const QMetaObject *type;
        Maker make;
        QPointer<QDialog> window;
        bool madeOnce = false;
    };
    QDialog *windowAt(qsizetype i);

    QList<Entry> m_entries;
    bool m_closed = false;
};

} // namespace qelvora
