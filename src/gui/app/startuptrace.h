#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <utility>

namespace qelvora {

// The phases of one start, timed when the environment sets
// QELVORA_TRACE_STARTUP=1: each mark ends the phase that ran since the one
// before. The table goes to stderr once the main window has been painted.
// Off, every call does nothing.
class StartupTrace {
public:
    explicit StartupTrace(bool on);
    // Whether QELVORA_TRACE_STARTUP=1 asks for a trace.
    static bool Requested();

    bool on() const { return m_on; }
    void mark(const QString &phase);
    // The phases with their times in milliseconds, the time before the
    // program's own code first (the process's start to here, from the system's
    // clock ticks), the total last.
    QString table() const;
    void print() const;

private:
    bool m_on;
    QElapsedTimer m_clock;
    qint64 m_beforeMain = -1; // nanoseconds; -1 when not known
    qint64 m_last = 0;
    QList<std::pair<QString, qint64>> m_phases; // nanoseconds
};

} // namespace qelvora
