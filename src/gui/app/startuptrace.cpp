#include "gui/app/startuptrace.h"

#include <QFile>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// How long this process has run and the processor time it has used, from
// its /proc entry (in clock ticks) and the boot-time clock.
StartupTrace::Phase processSoFar()
{
    StartupTrace::Phase none{{}, -1, -1};
    QFile f(u"/proc/self/stat"_s);
    if (!f.open(QIODevice::ReadOnly))
        return none;
    const QByteArray stat = f.readAll();
    // The command name in parentheses may hold spaces: count from its end.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return none;
    // Fields 14, 15 (utime, stime) and 22 (starttime) of the whole line are
    // the 12th, 13th and 20th after the name.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return none;
    const long hz = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return none;
    const qint64 tick = 1'000'000'000LL / hz;
    const qint64 started = fields[19].toLongLong() * tick;
    return {{},
            qint64(now.tv_sec) * 1'000'000'000LL + now.tv_nsec - started,
            (fields[11].toLongLong() + fields[12].toLongLong()) * tick};
}

qint64 cpuNow()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

QString millis(qint64 ns)
{
    return ns < 0 ? u"?"_s : QString::number(double(ns) / 1e6, 'f', 1);
}

} // namespace

StartupTrace::StartupTrace(bool on) : m_on(on)
{
    if (!m_on)
        return;
    m_beforeMain = processSoFar();
    m_clock.start();
    m_lastCpu = cpuNow();
}

bool StartupTrace::Requested()
{
    return qEnvironmentVariable("QELVORA_TRACE_STARTUP") == u"1";
}

void StartupTrace::mark(const QString &phase)
{
    if (!m_on)
        return;
    const qint64 wall = m_clock.nsecsElapsed(), cpu = cpuNow();
    m_phases.append({phase, wall - m_lastWall, cpu - m_lastCpu});
    m_lastWall = wall;
    m_lastCpu = cpu;
}

QString StartupTrace::table() const
{
    QString out = u"start-up phase                         ms  cpu ms\n"_s;
    const auto line = [&out](const QString &name, qint64 wall, qint64 cpu) {
        out += name.leftJustified(34) + millis(wall).rightJustified(7) + millis(cpu).rightJustified(8) + u'\n';
    };
    line(u"before main (~10 ms steps)"_s, m_beforeMain.wall, m_beforeMain.cpu);
    qint64 wall = std::max<qint64>(m_beforeMain.wall, 0), cpu = std::max<qint64>(m_beforeMain.cpu, 0);
    for (const Phase &p : m_phases) {
        line(p.name, p.wall, p.cpu);
        wall += p.wall;
        cpu += p.cpu;
    }
    line(u"total from process start"_s, wall, cpu);
    return out;
}

void StartupTrace::print() const
{
    if (!m_on)
        return;
    std::fputs(table().toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace qelvora
