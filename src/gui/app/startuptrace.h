#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

namespace qelvora {

// The phases of one start, timed when the environment sets
// QELVORA_TRACE_STARTUP=1: each mark ends the phase that ran since the one
// before. Each phase has its time on the clock and the processor time the
// program used in it (which a busy machine does not stretch). The table goes
// to stderr once the main window has been painted. Off, every call does
// nothing.
class StartupTrace {
public:
    explicit StartupTrace(bool on);
    // Whether QELVORA_TRACE_STARTUP=1 asks for a trace.
    static bool Requested();

    bool on() const { return m_on; }
    void mark(const QString &phase);
    // The phases with their times in milliseconds, the time before the
    // program's own code first (the process's start to here, from the
    // system's clock ticks), the total last.
    QString table() const;
    void print() const;

    struct Phase {
        QString name;
        qint64 wall, cpu; // nanoseconds
    };

private:
    bool m_on;
    QElapsedTimer m_clock;
    Phase m_beforeMain{{}, -1, -1}; // -1 when not known
    qint64 m_lastWall = 0, m_lastCpu = 0;
    QList<Phase> m_phases;
};

} // namespace qelvora
